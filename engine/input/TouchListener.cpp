/*
 * Creates the two kinds of listener, each handed out in a RefPtr that adopts the newly allocated
 * object.
 */
#include "engine/input/TouchListener.h"

namespace engine {

RefPtr<TouchOneByOneListener> TouchOneByOneListener::create() {
  return RefPtr<TouchOneByOneListener>::adopt(new TouchOneByOneListener());
}

RefPtr<TouchAllAtOnceListener> TouchAllAtOnceListener::create() {
  return RefPtr<TouchAllAtOnceListener>::adopt(new TouchAllAtOnceListener());
}

}  // namespace engine
