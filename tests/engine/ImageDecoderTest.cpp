#include "engine/resources/ImageDecoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <thread>

namespace {

// The worker is held inside a slow decode. A picture queued behind it and
// needed now is decoded by the thread that needs it, without waiting; one let
// go before its turn is never decoded; the slow one is still the worker's.
TEST(ImageDecoder, APictureNeededBeforeItsTurnIsDecodedByTheThreadThatNeedsIt) {
  std::promise<void> slowBegun;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::mutex mutex;
  std::map<std::string, std::thread::id> decodedOn;
  std::map<std::string, engine::PendingImage> pending;
  {
    engine::ImageDecoder decoder([&](const std::vector<unsigned char>& bytes,
                                     const std::string& name, int) -> std::optional<engine::Image> {
      if (name == "slow") {
        slowBegun.set_value();
        // Bounded, so that a decoder that made the others wait fails
        // rather than hangs.
        released.wait_for(std::chrono::seconds(10));
      }
      std::lock_guard lock(mutex);
      decodedOn[name] = std::this_thread::get_id();
      return engine::Image{1, 1, {bytes.at(0), 0, 0, 255}};
    });
    pending["slow"] = decoder.decode({1}, "slow");
    slowBegun.get_future().wait();
    pending["quick"] = decoder.decode({2}, "quick");
    pending["dropped"] = decoder.decode({3}, "dropped");

    const std::optional<engine::Image> quick = pending["quick"].get();
    ASSERT_TRUE(quick);
    EXPECT_EQ(quick->pixels[0], 2);
    EXPECT_FALSE(pending["quick"].valid());
    pending["dropped"].wait();

    release.set_value();
    const std::optional<engine::Image> slow = pending["slow"].get();
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->pixels[0], 1);
  }  // the worker has run (or skipped) everything queued
  EXPECT_EQ(decodedOn.at("quick"), std::this_thread::get_id());
  EXPECT_NE(decodedOn.at("slow"), std::this_thread::get_id());
  EXPECT_EQ(decodedOn.count("dropped"), 0u);
}

// A decode that throws on the worker throws where its picture is waited for,
// rather than leaving the waiter waiting for ever; one let go with wait() is
// no longer pending.
TEST(ImageDecoder, ADecodeThatThrowsOnTheWorkerThrowsWhereItIsWaitedFor) {
  std::promise<void> begun;
  engine::ImageDecoder decoder([&](const std::vector<unsigned char>&, const std::string& name,
                                   int) -> std::optional<engine::Image> {
    if (name == "first") begun.set_value();
    throw std::bad_alloc();
  });
  engine::PendingImage first = decoder.decode({1}, "first");
  begun.get_future().wait();
  EXPECT_THROW(first.get(), std::bad_alloc);
  engine::PendingImage second = decoder.decode({2}, "second");
  second.wait();
  EXPECT_FALSE(second.valid());
}

}  // namespace
