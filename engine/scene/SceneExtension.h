#pragma once
// What a module above the scene graph keeps for each scene (the keyboard's
// highlight of its buttons, the table of what keys touch): one of each kind
// a scene, made the first time it is asked for (Scene::extension) and kept
// as long as the scene.

namespace engine {

class SceneExtension {
 public:
  virtual ~SceneExtension() = default;
  // Once a frame while its scene runs, after the actions and before drawing
  // (0 while the director is paused).
  virtual void update(float dt) { (void)dt; }

 protected:
  SceneExtension() = default;
  SceneExtension(const SceneExtension&) = delete;
  SceneExtension& operator=(const SceneExtension&) = delete;
};

}  // namespace engine
