#pragma once
// The result screen over the finished run: the score with the best score, the
// current mission, and either the reward notice or the offer to continue by
// video; the screenshot of a new best run in the frame on the left; the
// buttons; and confetti for a new best score.

#include <map>
#include <vector>

#include "Game/Layers/EndingDelegate.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"

class BestEffectSprite;

class EndingLayer : public engine::Node {
 public:
  // Child tags of the screen, each also the child's z-order.
  static constexpr int kRowTags[3] = {0, 1, 2};
  static constexpr int kEffectTag = 12;
  static constexpr int kMenuTag = 17;
  static constexpr int kAdFrameTag = 18;
  // Children of the advertisement frame and of the rows.
  static constexpr int kScreenshotTag = 19;
  static constexpr int kFrameTextTag = 20;   // the game's own card: its words
  static constexpr int kNextRiderTag = 21;   // the next rider's name plate
  static constexpr int kUnlockTextTag = 22;  // and the distance that unlocks it
  static constexpr int kScoreTag = 3;
  static constexpr int kBestTextTag = 4;
  static constexpr int kBestScoreTag = 5;
  static constexpr int kRewardIconTag = 6;
  static constexpr int kPagerTag = 7;
  static constexpr int kMissionTag = 8;
  static constexpr int kRewardTextTag = 9;
  static constexpr int kVideoTextTag = 10;
  static constexpr int kVideoMenuTag = 11;
  // Buttons of the menu.
  static constexpr int kRankingTag = 13;
  static constexpr int kTwitterTag = 14;
  static constexpr int kRetryTag = 15;
  static constexpr int kRewardTag = 16;

  static constexpr float kMenuDelay = 0.3f;
  static constexpr float kSplashDelay = 0.2f;
  static constexpr int kEffectPieces = 201;
  static constexpr int kSpawnEvery = 5;  // updates
  static constexpr float kEffectInterval = 1.0f / 90.0f;

  static engine::RefPtr<EndingLayer> create(int score, bool isVideoOffered, bool isMissionAchieved,
                                            bool isBestScore);

  // What the frame left of the rows shows. Where the host lays its
  // advertisement over it, a new best's picture only (the advertisement
  // covers the rest); elsewhere the game's own card: the best run's picture,
  // or else the next rider still to unlock.
  enum class FrameCard { None, BestPicture, NextRider };
  static FrameCard frameCard(bool hostAdvert, bool newBest, bool bestPicture, bool riderLeft);

  virtual EndingDelegate* getDelegate() const { return delegate_; }
  virtual void setDelegate(EndingDelegate* delegate) { delegate_ = delegate; }

  void showMenu();
  void startBestEffect();
  void update(float dt) override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void onDesignSizeChanged(engine::Size designSize) override;

  void tweetTouched();
  void rankingTouched();
  void retryTouched();
  void rewardTouched();
  void restartTouched();

  bool getIsMissionAchieved() const { return isMissionAchieved_; }
  bool getIsBestEffect() const { return isBestEffect_; }
  int getSpawnCount() const { return spawnCount_; }
  bool getIsSpawning() const { return isSpawning_; }
  std::size_t getEffectCount() const { return effects_.size() - oldest_; }
  engine::Sprite* getFrame(int row) const;
  // The retry button, which the keyboard's R presses; none after a mission.
  const engine::MenuItem* getRetryButton() const { return retryButton_; }

 protected:
  EndingLayer() = default;

 private:
  bool init(int score, bool isVideoOffered, bool isMissionAchieved, bool isBestScore);
  bool setFrame(int score, bool isVideoOffered);
  bool setAdFrame();
  void addBestPicture(engine::Node& frame, const std::string& path);
  void addNextRider(engine::Node& frame);
  bool setRows();
  void setScoreRow(int score);
  void setMissionRow();
  void setOfferRow(bool isVideoOffered);
  bool setMenu();
  // Everything placed by the window: the frame, the rows and what they hold,
  // the buttons.
  void layout();
  void placeRows();
  void placeScoreRow();
  void placeMissionRow();
  void placeOfferRow();
  void placeMenu();
  engine::Rect contentArea(int row) const;
  void makePieces();
  void spawnPiece();
  // Leaves the screen's use: a button that replaces the scene takes no second press.
  void lockMenu();

  EndingDelegate* delegate_ = nullptr;
  engine::Size winSize_;
  engine::Vec2 winCenter_;
  bool isMissionAchieved_ = false;
  bool isBestEffect_ = false;
  float adWidth_ = 0;
  std::map<int, engine::Sprite*> frames_;  // children
  engine::Menu* menu_ = nullptr;           // a child, for the layer's life
  // What the frame and the rows hold, for the layer's life; each may be
  // missing (a picture or font that could not be made).
  struct Parts {
    engine::Node* adFrame = nullptr;
    engine::Node* score = nullptr;
    engine::Node* bestText = nullptr;
    engine::Node* bestScore = nullptr;
    engine::Node* rewardIcon = nullptr;
    engine::Node* pager = nullptr;
    engine::Node* missionTarget = nullptr;
    engine::Node* rewardText = nullptr;
    engine::Node* videoText = nullptr;
    engine::Node* videoButton = nullptr;
  } parts_;
  engine::MenuItem* retryButton_ = nullptr;
  // Children, oldest first from `oldest_` on; the storage is reserved for
  // every piece, so the falling frames allocate nothing.
  std::vector<BestEffectSprite*> effects_;
  // The pieces made ahead, launched in turn from `nextPiece_` on.
  std::vector<engine::RefPtr<BestEffectSprite>> idlePieces_;
  std::size_t nextPiece_ = 0;
  std::size_t oldest_ = 0;
  int spawnCount_ = 0;
  int spawnTick_ = 0;
  bool isSpawning_ = false;
};
