#include <algorithm>
#include <cmath>

#include "scenes/scenes.hpp"

pp::GameObject& BuildMainCamera(pp::World& world) {
  pp::GameObject& cam = world.CreateObject("Main Camera");
  auto& camera = cam.AddComponent<pp::Camera>();
  camera.fieldOfView = 60;
  // Height chosen so that the widest board (12 columns and its ring) fits the
  // screen's width, and the tallest (11 rows) leaves room for the HUD.
  const float aspect = static_cast<float>(pp::ScreenWidth()) / static_cast<float>(pp::ScreenHeight());
  const float tanHalfV = std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.0f);
  const float halfWidth = 2.05f;  // world units: 12 x 0.285 plus a margin
  const float halfHeight = 3.3f;  // 11 x 0.375 plus HUD room
  const float h = std::max(halfWidth / (tanHalfV * aspect), halfHeight / tanHalfV);
  cam.SetPosition({0, h, 0});
  cam.SetEulerAngles({90, 0, 0});
  return cam;
}
