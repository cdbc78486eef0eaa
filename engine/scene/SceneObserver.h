#pragma once
// What a module above the scene graph keeps for nodes or for the run (the
// touch listeners of a node, the touches that are down) hears through this
// when a node goes and when the director forgets everything, so the scene
// graph needs to know nothing of it. Observers register with the director
// (Director::addObserver) for as long as they live.

namespace engine {

class Node;

class SceneObserver {
 public:
  // `node` is cleaned up or destroyed: what is kept for it must go.
  virtual void nodeGone(Node& node) { (void)node; }
  // The director ended its scene and forgot everything (Director::reset).
  virtual void directorReset() {}
  // A scene the director ran has gone (replaced, or ended by a reset); the
  // one that follows, if any, is already made.
  virtual void sceneGone() {}

 protected:
  SceneObserver() = default;
  ~SceneObserver() = default;
  SceneObserver(const SceneObserver&) = delete;
  SceneObserver& operator=(const SceneObserver&) = delete;
};

}  // namespace engine
