/*
 * Builds and runs the result screen: an advertisement frame, three rows for score, mission and
 * offer, and a menu of buttons. init() creates the nodes once and notes them in parts_, while
 * layout() does nothing but place them, so it can run again when the screen size changes. The
 * mission and best-score flags are set first and choose what is built. Once the transition is
 * over, timers bring up the menu and the interstitial, and a new best starts a shower of pieces
 * driven by update(). Button presses end in calls to delegate_.
 */
#include "Game/Layers/EndingLayer.h"

#include <algorithm>
#include <array>

#include "Assets/AssetNames.h"
#include "Assets/TextKeys.h"
#include "Common/CommonFunction.h"
#include "Common/FormatInt.h"
#include "Common/ImageButton.h"
#include "Common/MissionTable.h"
#include "Common/PrivateUserDefault.h"
#include "Game/Sprites/BestEffectSprite.h"
#include "Native/NativeInterface.h"
#include "VideoAd/AdInterstitialUtil.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"

namespace {

// schedule() and unschedule() must use the same key, or the shower's timer would run on.
constexpr const char* kEffectKey = "bestEffect";
constexpr float kRowHeight = 40;
constexpr float kRowGap = 10;
// About three quarters opaque (191 / 255).
constexpr std::uint8_t kRowOpacity = 191;
constexpr engine::Color3B kBestTint{255, 247, 107};
constexpr float kPulseTime = 0.4f;
constexpr float kPulseRate = 2;
constexpr float kButtonGap = 15;
constexpr float kMenuBottom = 5;

// Scales between `high` and `low` times its present scale, for ever.
void pulse(engine::Node& node, float high, float low) {
  // ScaleTo aims at absolute scales, so the present one is read once here. A label at scale 1 with
  // 1.5 and 1.2 grows to 1.5 and then swings between the two, 0.8 seconds a round.
  const float s = node.getScale();
  node.runAction(engine::RepeatForever::create(engine::Sequence::create({
      engine::EaseInOut::create(engine::ScaleTo::create(kPulseTime, s * high), kPulseRate),
      engine::EaseInOut::create(engine::ScaleTo::create(kPulseTime, s * low), kPulseRate),
  })));
}

// Shrinks to 0.8 and back, for ever: a button asking to be pressed.
void beckon(engine::Node& node) {
  // These targets are absolute too, so the node is expected to rest at scale 1.
  node.runAction(engine::RepeatForever::create(engine::Sequence::create({
      engine::EaseInOut::create(engine::ScaleTo::create(kPulseTime, 0.8f), kPulseRate),
      engine::EaseInOut::create(engine::ScaleTo::create(kPulseTime, 1.0f), kPulseRate),
  })));
}

// Nodes laid side by side, `gap` apart, the row centred in `area` at height `y`.
void layRow(const engine::Rect& area, float y, std::initializer_list<engine::Node*> nodes,
            float gap) {
  // In an area 200 wide, nodes of 60 and 40 with a gap of 10 take 110, so the row starts at 45 and
  // the centres fall on 75 and 135. Widths are the unscaled content sizes, which keeps a pulsing
  // node from shifting its neighbours. The list needs at least one node, because size() - 1 is
  // unsigned.
  float total = 0;
  for (engine::Node* node : nodes) total += node->getContentSize().width;
  total += gap * static_cast<float>(nodes.size() - 1);
  float x = area.origin.x + (area.size.width - total) * 0.5f;
  for (engine::Node* node : nodes) {
    const float w = node->getContentSize().width;
    node->setPosition(x + w * 0.5f, y);
    x += w + gap;
  }
}

}  // namespace

// Gives nullptr when init() fails, that is when the frame, a row or a menu button could not be
// made.
engine::RefPtr<EndingLayer> EndingLayer::create(int score, bool isVideoOffered,
                                                bool isMissionAchieved, bool isBestScore) {
  auto layer = engine::RefPtr<EndingLayer>::adopt(new EndingLayer());
  if (!layer->init(score, isVideoOffered, isMissionAchieved, isBestScore)) return nullptr;
  return layer;
}

bool EndingLayer::init(int score, bool isVideoOffered, bool isMissionAchieved, bool isBestScore) {
  isMissionAchieved_ = isMissionAchieved;
  // A mission takes precedence over a best score: a run with both gets the reward button and no
  // tint, shower or new-best picture.
  isBestEffect_ = !isMissionAchieved && isBestScore;
  spawnCount_ = 0;
  spawnTick_ = 0;
  isSpawning_ = false;
  effects_.reserve(kEffectPieces);
  if (!setFrame(score, isVideoOffered) || !setMenu()) return false;
  if (isBestEffect_) makePieces();
  // Placing comes last because it reads the nodes, sizes and adWidth_ that the steps above leave
  // behind.
  layout();
  return true;
}

// The window size has to be read first, and placeRows() must run before the rows' contents are
// placed: contentArea() measures the rows with the scale it sets.
void EndingLayer::layout() {
  winSize_ = engine::Director::getInstance().getVisibleSize();
  winCenter_ = {winSize_.width * 0.5f, winSize_.height * 0.5f};
  setContentSize(winSize_);
  if (parts_.adFrame) parts_.adFrame->setPosition(0, winSize_.height);
  placeRows();
  placeScoreRow();
  placeMissionRow();
  placeOfferRow();
  placeMenu();
}

// Nodes are moved, not rebuilt, so their actions go on. Pieces already falling keep their place,
// and later ones start from the new size.
void EndingLayer::onDesignSizeChanged(engine::Size designSize) {
  Node::onDesignSizeChanged(designSize);
  layout();
}

bool EndingLayer::setFrame(int score, bool isVideoOffered) {
  // Without the advertisement frame or a row the screen cannot be laid out, so creation fails. The
  // row contents below are optional: a missing picture just leaves its part out.
  if (!setAdFrame() || !setRows()) return false;
  setScoreRow(score);
  setMissionRow();
  setOfferRow(isVideoOffered);
  return true;
}

// A new best's picture is shown even where the host has an advert, an older best's only where it
// has none. With no advert and no picture the next rider fills the frame, as long as one is left.
// An advert without a new best gives None, so nothing is drawn under it.
EndingLayer::FrameCard EndingLayer::frameCard(bool hostAdvert, bool newBest, bool bestPicture,
                                              bool riderLeft) {
  if (bestPicture && (newBest || !hostAdvert)) return FrameCard::BestPicture;
  if (!hostAdvert && riderLeft) return FrameCard::NextRider;
  return FrameCard::None;
}

bool EndingLayer::setAdFrame() {
  auto frame = engine::Sprite::createWithSpriteFrameName(AssetNames::Frame::kEndingAdFrame);
  if (!frame) return false;
  // Anchored at its top left corner, which layout() pins to the top left of the screen.
  frame->setAnchorPoint({0, 1});
  addChild(frame, kAdFrameTag, kAdFrameTag);
  // parts_ keeps plain pointers: the local reference ends with this method, and from then on the
  // node lives through its parent.
  parts_.adFrame = frame.get();
  // The rows' contents start right of this width, and the frame's texts and pictures are fitted
  // into it.
  adWidth_ = frame->getBoundingBox().size.width;
  engine::FileUtils& files = engine::FileUtils::getInstance();
  const std::string path = files.getWritablePath() + AssetNames::kBestScreenshot;
  const bool riderLeft = PrivateUserDefault::getMissionDone() < MissionTable::kCount;
  switch (frameCard(HostExt::NativeInterface::showsAdRectangle(), isBestEffect_,
                    files.isFileExist(path), riderLeft)) {
    case FrameCard::BestPicture:
      addBestPicture(*frame, path);
      break;
    case FrameCard::NextRider:
      addNextRider(*frame);
      break;
    case FrameCard::None:
      break;
  }
  return true;
}

namespace {

// The frame's own words in the screens' text font, no wider than the frame.
void addFrameText(engine::Node& frame, const std::string& text, float y, float maxWidth, int tag) {
  auto label = engine::Label::createWithBMFont(AssetNames::Font::kText, text);
  if (!label) return;
  const float width = label->getContentSize().width;
  // Text is shrunk but not enlarged: 300 wide in a room of 150 gets scale 0.5, while 100 stays as
  // it is.
  if (width > maxWidth) label->setScale(maxWidth / width);
  label->setPosition(frame.getContentSize().width * 0.5f, y);
  frame.addChild(label, tag, tag);
}

}  // namespace

// A new best's picture is this run's; an earlier one's is named as the best.
void EndingLayer::addBestPicture(engine::Node& frame, const std::string& path) {
  // The file may be this run's: the cache must not answer an earlier best's picture.
  if (isBestEffect_) engine::TextureCache::getInstance().removeTextureForKey(path);
  auto shot = engine::Sprite::create(path);
  if (!shot) return;
  const engine::Size size = frame.getContentSize();
  shot->setPosition(size.width * 0.5f, size.height * 0.5f);
  const float width = shot->getContentSize().width;
  // Leaves 5 units on either side: in a frame 300 wide, a picture of 580 is scaled to 0.5 and
  // takes 290.
  if (width > adWidth_ - 10) shot->setScale((adWidth_ - 10) / width);
  frame.addChild(shot, kScreenshotTag, kScreenshotTag);
  if (isBestEffect_) return;
  const std::string best = std::string(CommonFunction::getLocalizedString(TextKeys::kBestScore)) +
                           " " + metres(PrivateUserDefault::getBestScore());
  // The caption sits in the middle of the strip below the picture, but not lower than 12. A frame
  // 250 high with a picture of 200 leaves 25, so the text goes to 12.5; a picture of 220 leaves
  // 15, and 7.5 is raised to 12.
  const float below = size.height * 0.5f - shot->getBoundingBox().size.height * 0.5f;
  addFrameText(frame, best, std::max(below * 0.5f, 12.0f), adWidth_ - 10, kFrameTextTag);
}

// The rider the next mission unlocks, named, with the distance it asks for.
void EndingLayer::addNextRider(engine::Node& frame) {
  // The number of missions done is also the index of the next one, as missions count from 0.
  // setAdFrame() comes here only while it is below MissionTable::kCount, which keeps score(done)
  // within the table.
  const int done = PrivateUserDefault::getMissionDone();
  const engine::Size size = frame.getContentSize();
  const float maxWidth = adWidth_ - 10;
  addFrameText(frame, std::string(CommonFunction::getLocalizedString(TextKeys::kNextRider)),
               size.height * 0.68f, maxWidth, kFrameTextTag);
  // Rider 1 needs no mission, so the first mission (done = 0) frees rider 2, hence done + 2.
  auto plate = engine::Sprite::createWithSpriteFrameName(CommonFunction::getLocalizedFrameName(
      AssetNames::Frame::kPlayerNamePrefix + std::to_string(done + 2)));
  if (plate) {
    const float width = plate->getContentSize().width;
    if (width > maxWidth) plate->setScale(maxWidth / width);
    plate->setPosition(size.width * 0.5f, size.height * 0.5f);
    frame.addChild(plate, kNextRiderTag, kNextRiderTag);
  }
  const std::string unlock =
      CommonFunction::fillText(CommonFunction::getLocalizedString(TextKeys::kUnlockDistance),
                               {std::to_string(MissionTable::score(done))});
  addFrameText(frame, unlock, size.height * 0.32f, maxWidth, kUnlockTextTag);
}

bool EndingLayer::setRows() {
  // Rows are numbered from 0 here and from 1 in the atlas. One missing picture fails the whole
  // screen, and so the other methods can use getFrame(0) to getFrame(2) without a check.
  for (int i = 0; i < 3; ++i) {
    auto row = engine::Sprite::createWithSpriteFrameName(
        AssetNames::numberedFrame(AssetNames::Frame::kEndingFramePrefix, i + 1));
    if (!row) return false;
    row->setOpacity(kRowOpacity);
    addChild(row, kRowTags[i], kRowTags[i]);
    frames_[i] = row.get();
  }
  return true;
}

void EndingLayer::placeRows() {
  const float h = winSize_.height;
  // On a screen 320 high the centres are 210, 140 and 90: the score row stands a little apart from
  // the lower two.
  const std::array<float, 3> centres{h / 2 + kRowGap + kRowHeight, h / 2 - kRowHeight * 0.5f,
                                     h / 2 - kRowGap - kRowHeight * 1.5f};
  for (int i = 0; i < 3; ++i) {
    engine::Sprite* row = getFrame(i);
    row->setPosition(winCenter_.x, centres[static_cast<std::size_t>(i)]);
    const float width = row->getContentSize().width;
    // Squeezed in width alone: a row of 600 on a screen of 480 gets 0.8 and keeps its height. The
    // scale returns to 1 when the window is wide enough again.
    row->setScaleX(width > winSize_.width ? winSize_.width / width : 1.0f);
  }
}

engine::Sprite* EndingLayer::getFrame(int row) const {
  const auto it = frames_.find(row);
  return it == frames_.end() ? nullptr : it->second;
}

// The part of a row right of the advertisement frame, in the row's own space.
engine::Rect EndingLayer::contentArea(int row) const {
  const engine::Sprite* frame = getFrame(row);
  // Children inherit the row's squeeze, so screen widths are divided by it. With a row of 600 at
  // scale 0.8 and an advertisement 200 wide, the area starts at 250 and is 350 wide, which is 200
  // and 280 on screen. The height needs no such step, as only x is scaled.
  const float sx = frame->getScaleX();
  const engine::Size size = frame->getBoundingBox().size;
  return engine::Rect(adWidth_ / sx, 0, size.width / sx - adWidth_ / sx, size.height);
}

void EndingLayer::setScoreRow(int score) {
  engine::Sprite* row = getFrame(0);
  if (auto label = engine::Label::createWithBMFont(AssetNames::Font::kResultScore, metres(score))) {
    row->addChild(label, kScoreTag, kScoreTag);
    parts_.score = label.get();
    // A new best keeps pulsing in its tint; any other score starts at double size and settles to
    // normal within a quarter of a second.
    if (isBestEffect_) {
      label->setColor(kBestTint);
      pulse(*label, 1.5f, 1.2f);
    } else {
      label->setScale(2);
      label->runAction(engine::EaseOut::create(engine::ScaleTo::create(0.25f, 1), 2));
    }
  }
  CommonFunction::myEffectPlayWithFile(AssetNames::Effect::kScore);
  auto text = engine::Sprite::createWithSpriteFrameName(AssetNames::Frame::kTextBestscore);
  auto best = engine::Label::createWithBMFont(AssetNames::Font::kResult,
                                              metres(PrivateUserDefault::getBestScore()));
  // The caption and the number go in together or not at all, since placeScoreRow() lays them out
  // as a pair.
  if (!text || !best) return;
  row->addChild(text, kBestTextTag, kBestTextTag);
  row->addChild(best, kBestScoreTag, kBestScoreTag);
  parts_.bestText = text.get();
  parts_.bestScore = best.get();
}

void EndingLayer::placeScoreRow() {
  const engine::Rect r = contentArea(0);
  if (engine::Node* label = parts_.score)
    label->setPosition(r.origin.x + r.size.width * 0.5f, r.origin.y + r.size.height * 0.6875f);
  engine::Node* text = parts_.bestText;
  engine::Node* best = parts_.bestScore;
  if (text && best) layRow(r, r.origin.y + r.size.height * 0.25f, {text, best}, 2);
}

void EndingLayer::setMissionRow() {
  // The end of the run has already counted a mission it reached.
  const int m = PrivateUserDefault::getMissionDone() - (isMissionAchieved_ ? 1 : 0);
  // With 3 missions done, a run that has just reached one shows index 2, the mission it fulfilled,
  // and any other run shows index 3, the next goal. Once all are done there is no next goal and
  // the row stays empty.
  if (m < 0 || m >= MissionTable::kCount) return;
  auto icon = engine::Sprite::createWithSpriteFrameName(AssetNames::Frame::kIconReward);
  auto pager = engine::Sprite::createWithSpriteFrameName(AssetNames::Frame::kPager);
  auto target =
      engine::Label::createWithBMFont(AssetNames::Font::kResult, metres(MissionTable::score(m)));
  if (!icon || !pager || !target) return;
  engine::Sprite* row = getFrame(1);
  row->addChild(icon, kRewardIconTag, kRewardIconTag);
  row->addChild(pager, kPagerTag, kPagerTag);
  row->addChild(target, kMissionTag, kMissionTag);
  parts_.rewardIcon = icon.get();
  parts_.pager = pager.get();
  parts_.missionTarget = target.get();
  if (isMissionAchieved_) pulse(*target, 1.5f, 1.2f);
}

void EndingLayer::placeMissionRow() {
  engine::Node* icon = parts_.rewardIcon;
  engine::Node* pager = parts_.pager;
  engine::Node* target = parts_.missionTarget;
  // These are null when setMissionRow() had no mission to show or lacked a picture.
  if (!icon || !pager || !target) return;
  const engine::Rect r = contentArea(1);
  layRow(r, r.origin.y + r.size.height * 0.5f, {icon, pager, target}, 20);
}

void EndingLayer::setOfferRow(bool isVideoOffered) {
  engine::Sprite* row = getFrame(2);
  // The reward text takes the row even if a video was offered, so the row holds one of the two at
  // most.
  if (isMissionAchieved_) {
    if (auto text = engine::Sprite::createWithSpriteFrameName(AssetNames::Frame::kTextReward)) {
      row->addChild(text, kRewardTextTag, kRewardTextTag);
      parts_.rewardText = text.get();
    }
    return;
  }
  if (!isVideoOffered) return;
  auto text = engine::Sprite::createWithSpriteFrameName(AssetNames::Frame::kTextVideo);
  auto button = ImageButton::create(AssetNames::Frame::kBtnVideo,
                                    [this](engine::MenuItem*) { restartTouched(); });
  if (!text || !button) return;
  beckon(*button);
  auto menu = engine::Menu::create({button});
  // With the menu at the row's origin, the button's position is in the row's own coordinates, as
  // layRow() needs to line it up with the text.
  menu->setPosition(0, 0);
  row->addChild(text, kVideoTextTag, kVideoTextTag);
  row->addChild(menu, kVideoMenuTag, kVideoMenuTag);
  parts_.videoText = text.get();
  parts_.videoButton = button.get();
}

void EndingLayer::placeOfferRow() {
  const engine::Rect r = contentArea(2);
  const float y = r.origin.y + r.size.height * 0.5f;
  if (engine::Node* reward = parts_.rewardText)
    reward->setPosition(r.origin.x + r.size.width * 0.5f, y);
  // The button's content size stays the same while it beckons, so a new layout in mid-swing gives
  // the same places.
  if (parts_.videoText && parts_.videoButton)
    layRow(r, y, {parts_.videoText, parts_.videoButton}, 10);
}

bool EndingLayer::setMenu() {
  struct Button {
    int tag;
    const char* image;
    void (EndingLayer::*callback)();
  };
  std::vector<Button> table;
  // After a mission the reward is the one way on; sharing, retry and ranking are left out.
  if (isMissionAchieved_) {
    table = {{kRewardTag, AssetNames::Frame::kBtnReward, &EndingLayer::rewardTouched}};
  } else {
    table = {{kTwitterTag,
              isBestEffect_ ? AssetNames::Frame::kBtnTwitter2 : AssetNames::Frame::kBtnTwitter,
              &EndingLayer::tweetTouched},
             {kRetryTag, AssetNames::Frame::kBtnPlay, &EndingLayer::retryTouched},
             {kRankingTag, AssetNames::Frame::kBtnRanking, &EndingLayer::rankingTouched}};
  }
  std::vector<engine::RefPtr<engine::MenuItem>> buttons;
  for (const Button& entry : table) {
    // The entry's method pointer is copied into the callback, because the table is gone by the
    // time a button is pressed.
    auto button = ImageButton::create(
        entry.image, [this, callback = entry.callback](engine::MenuItem*) { (this->*callback)(); });
    if (!button) return false;
    button->setTag(entry.tag);
    // The highlight starts on the way on: retry, or the reward after a mission.
    button->setFocusFirst(entry.tag == kRetryTag || entry.tag == kRewardTag);
    if (entry.tag == kRetryTag) retryButton_ = button.get();
    buttons.push_back(button);
  }
  // The first button is the sharing one here, since isBestEffect_ rules out an achieved mission.
  if (isBestEffect_) beckon(*buttons.front());
  auto menu = engine::Menu::create(buttons);
  menu->alignItemsHorizontallyWithPadding(kButtonGap);
  // Hidden and disabled until showMenu(), so a tap left over from the run does not press a button.
  menu->setEnabled(false);
  menu->setVisible(false);
  addChild(menu, kMenuTag, kMenuTag);
  menu_ = menu.get();
  return true;
}

void EndingLayer::placeMenu() {
  engine::Menu* menu = menu_;
  if (!menu || menu->getChildren().empty()) return;
  float left = 0;
  float right = 0;
  // By their own sizes: a button that beckons is smaller for a moment.
  for (const auto& button : menu->getChildren()) {
    // Positions are relative to the menu's origin, around which the buttons are aligned, so left
    // normally comes out negative.
    const float half = button->getContentSize().width * 0.5f;
    left = std::min(left, button->getPositionX() - half);
    right = std::max(right, button->getPositionX() + half);
  }
  // The buttons share the part of the screen right of a square of its height;
  // a window narrower than 3:2 leaves less room there than they take, and
  // they then keep a margin from its right edge instead (below the rows).
  const float areaX = winSize_.height;
  const float areaWidth = winSize_.width - winSize_.height;
  // With buttons reaching from -60 to 60, a 480 by 320 screen gives the smaller of 400 and 415, so
  // they are centred in their area. At 400 by 320 it is the smaller of 360 and 335, and the right
  // margin decides.
  const float x = std::min(areaX + areaWidth * 0.5f, winSize_.width - kMenuBottom - right);
  // Applied last, the left margin wins over the right one in a window too narrow for both.
  menu->setPosition(std::max(x, kMenuBottom - left),
                    kMenuBottom + menu->getChildren().front()->getContentSize().height * 0.5f);
}

void EndingLayer::onEnter() {
  Node::onEnter();
  HostExt::NativeInterface::attachAdRectangle();
  // With the shower running the icon advert keeps the placement used during play; onExit() returns
  // to that one in either case.
  HostExt::NativeInterface::showIconAd(isBestEffect_ ? HostExt::IconAdPlacement::kPlaying
                                                     : HostExt::IconAdPlacement::kResult);
}

void EndingLayer::onEnterTransitionDidFinish() {
  Node::onEnterTransitionDidFinish();
  // As actions of the screen, these stop with it when it is removed.
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(kMenuDelay), engine::CallFunc::create([this] { showMenu(); })}));
  // No interstitial is scheduled after a mission, where the reward is still to come.
  if (!isMissionAchieved_) {
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kSplashDelay),
         engine::CallFunc::create([] { AdInterstitialUtil::getInstance()->showAdSplash(); })}));
  }
  // Started here and not in onEnter(), so no piece falls during the transition.
  if (isBestEffect_) startBestEffect();
}

void EndingLayer::onExit() {
  HostExt::NativeInterface::showIconAd(HostExt::IconAdPlacement::kPlaying);
  Node::onExit();
}

void EndingLayer::showMenu() {
  if (menu_) {
    menu_->setEnabled(true);
    menu_->setVisible(true);
  }
}

void EndingLayer::startBestEffect() {
  isSpawning_ = true;
  schedule([this](float dt) { update(dt); }, kEffectInterval, kEffectKey);
}

void EndingLayer::update(float dt) {
  if (isSpawning_) {
    // The tick is advanced before it is tested, so the first piece comes on call number
    // kSpawnEvery and not at once.
    spawnTick_ = (spawnTick_ + 1) % kSpawnEvery;
    if (spawnTick_ == 0) spawnPiece();
    if (spawnCount_ >= kEffectPieces) isSpawning_ = false;
  }
  // Nothing is in the air. Between pieces this just waits; when spawning is over as well, the
  // timer has done its work and removes itself.
  if (oldest_ == effects_.size()) {
    if (!isSpawning_) unschedule(kEffectKey);
    return;
  }
  // Pieces before oldest_ have left the screen and are skipped.
  for (std::size_t i = oldest_; i < effects_.size(); ++i) effects_[i]->update(dt);
  // Every piece falls the same way, so the oldest is always the lowest.
  BestEffectSprite* piece = effects_[oldest_];
  // The position is the piece's centre, so one 20 high is out of sight below -10. One piece at
  // most is taken away per call.
  if (piece->getPositionY() < -(piece->getContentSize().height * 0.5f)) {
    // The index moves on and effects_ keeps its entries, so nothing is shifted while pieces fall.
    // The removed piece is still held by idlePieces_.
    ++oldest_;
    piece->removeFromParent(true);
  }
}

// Every piece is made with the screen, so the falling frames allocate nothing;
// each draws its looks as it is launched.
void EndingLayer::makePieces() {
  idlePieces_.reserve(kEffectPieces);
  for (int i = 0; i < kEffectPieces; ++i) {
    // A piece that cannot be made is skipped, so there may be fewer than kEffectPieces.
    if (auto piece = BestEffectSprite::createIdle()) idlePieces_.push_back(piece);
  }
  // Makes room for the coming addChild() calls in advance.
  reserveChildren(getChildrenCount() + idlePieces_.size());
}

void EndingLayer::spawnPiece() {
  // Counted even when no piece is left, because update() ends the spawning by this number;
  // otherwise a short supply would keep the timer running for ever.
  ++spawnCount_;
  if (nextPiece_ == idlePieces_.size()) return;
  BestEffectSprite* piece = idlePieces_[nextPiece_++].get();
  // Launching chooses the piece's looks, so it comes before its height is read to place it just
  // above the top edge.
  piece->launch();
  piece->setPosition(winSize_.width * 0.75f,
                     winSize_.height + piece->getContentSize().height * 0.5f);
  addChild(piece, kEffectTag, kEffectTag);
  effects_.push_back(piece);
}

void EndingLayer::lockMenu() {
  // The buttons stay visible and merely stop responding.
  if (menu_) menu_->setEnabled(false);
}

void EndingLayer::tweetTouched() {
  CommonFunction::myEffectPlayWithFile(AssetNames::Effect::kEnter);
  // Without a delegate the press makes its sound and does nothing more. The menu stays enabled, so
  // sharing can be pressed again.
  if (delegate_) delegate_->twitterTouched();
}

void EndingLayer::rankingTouched() {
  CommonFunction::myEffectPlayWithFile(AssetNames::Effect::kEnter);
  if (delegate_) delegate_->rankingTouched();
}

void EndingLayer::retryTouched() {
  CommonFunction::myEffectPlayWithFile(AssetNames::Effect::kEnter);
  // Locked before the delegate is called, so a second tap cannot ask for another run while this
  // one is being set up.
  lockMenu();
  if (delegate_) delegate_->retryGame();
}

void EndingLayer::rewardTouched() {
  CommonFunction::myEffectPlayWithFile(AssetNames::Effect::kEnter);
  // Locked for the same reason as in retryTouched(): the reward scene is to be asked for once.
  lockMenu();
  if (delegate_) delegate_->displayRewardScene();
}

void EndingLayer::restartTouched() {
  CommonFunction::myEffectPlayWithFile(AssetNames::Effect::kEnter);
  if (delegate_) delegate_->restartGame();
}
