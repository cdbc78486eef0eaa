// The desktop host's files go through the game's own writers, so the host's
// leaderboard, share files and event lines are as whole as the game's replays.
#include <jni.h>

#include <map>
#include <string>
#include <vector>

#include "Common/LeaderboardFile.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/storage/DurableFile.h"

namespace {

// null when done, else the reason.
jstring outcome(JNIEnv* env, bool done, const std::string& error) {
  // A null return means success to the Java caller, so a failure must come back as a string even
  // when its text is empty.
  return done ? nullptr : engine::jni::newString(env, error);
}

}  // namespace

// Copies the Java array into a std::string, which keeps its length apart from its content, so zero
// bytes in the file survive. Both path and bytes must be non-null, as JNI's array calls need a
// real array.
extern "C" JNIEXPORT jstring JNICALL Java_jp_fenwic_Tarmaquest_LocalServices_writeWhole(
    JNIEnv* env, jclass, jstring path, jbyteArray bytes) {
  const jsize size = env->GetArrayLength(bytes);
  std::string content(static_cast<std::size_t>(size), '\0');
  // The region call copies into our own buffer, so there are no pinned elements to release on any
  // way out.
  env->GetByteArrayRegion(bytes, 0, size, reinterpret_cast<jbyte*>(content.data()));
  std::string error;
  const bool done = engine::writeFileWhole(engine::jni::toUtf8(env, path), content, error);
  return outcome(env, done, error);
}

extern "C" JNIEXPORT jstring JNICALL Java_jp_fenwic_Tarmaquest_LocalServices_appendLine(
    JNIEnv* env, jclass, jstring path, jstring line) {
  std::string error;
  const bool done =
      engine::appendLine(engine::jni::toUtf8(env, path), engine::jni::toUtf8(env, line), error);
  return outcome(env, done, error);
}

// The boards as pairs: board, score, board, score ...
extern "C" JNIEXPORT jintArray JNICALL
Java_jp_fenwic_Tarmaquest_LocalLeaderboard_readBoards(JNIEnv* env, jclass, jstring path) {
  const LeaderboardFile::Boards boards = LeaderboardFile::load(engine::jni::toUtf8(env, path));
  std::vector<jint> pairs;
  // Two ints go in for each board: bests of 500 on board 1 and 80 on board 2 become 1, 500, 2, 80.
  pairs.reserve(boards.best.size() * 2);
  for (const auto& [board, score] : boards.best) pairs.insert(pairs.end(), {board, score});
  jintArray answer = env->NewIntArray(static_cast<jsize>(pairs.size()));
  // NewIntArray gives null when memory runs out and leaves a Java exception pending; that null is
  // returned untouched so the exception surfaces in the caller.
  if (answer) env->SetIntArrayRegion(answer, 0, static_cast<jsize>(pairs.size()), pairs.data());
  return answer;
}

extern "C" JNIEXPORT jstring JNICALL Java_jp_fenwic_Tarmaquest_LocalLeaderboard_writeBoards(
    JNIEnv* env, jclass, jstring path, jintArray pairs) {
  const jsize size = env->GetArrayLength(pairs);
  std::vector<jint> values(static_cast<std::size_t>(size));
  env->GetIntArrayRegion(pairs, 0, size, values.data());
  std::map<int, int> best;
  // Reads the layout readBoards makes. The i + 1 bound leaves out a last value without a partner,
  // and a board listed twice keeps its later score: 1, 500, 1, 80 saves 80.
  for (std::size_t i = 0; i + 1 < values.size(); i += 2) best[values[i]] = values[i + 1];
  std::string error;
  const bool done = LeaderboardFile::save(engine::jni::toUtf8(env, path), best, error);
  return outcome(env, done, error);
}
