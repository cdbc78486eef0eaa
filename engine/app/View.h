#pragma once
// The view the game draws into: a window on the desktop, the activity's surface
// on a phone, nothing at all in tests. The platform installs a factory that
// opens the real thing; without one, a view is only its title and frame size.

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/resources/Image.h"

namespace engine {

class View : public Ref {
 public:
  using Factory = std::function<RefPtr<View>(const std::string& title)>;

  // Through the installed factory; a plain view of the default frame size
  // (engine/math/DefaultFrame.h) when there is none.
  static RefPtr<View> create(const std::string& title);
  // An empty factory restores the plain view.
  static void setFactory(Factory factory);

  const std::string& getTitle() const { return title_; }
  virtual void setTitle(const std::string& title) { title_ = title; }
  // The window's icon where windows have one (a phone's icon is its package's).
  virtual void setIcon(const Image&) {}
  // In pixels.
  Size getFrameSize() const { return frameSize_; }
  void setFrameSize(Size size) { frameSize_ = size; }

  View(std::string title, Size frameSize) : title_(std::move(title)), frameSize_(frameSize) {}

 private:
  std::string title_;
  Size frameSize_;
};

}  // namespace engine
