// Sprites, labels, model nodes and the skybox over real (scratch) asset files,
// read back through what they submit to the recording renderer.

#include <gtest/gtest.h>

#include "ResourceTestSupport.h"
#include "SceneHarness.h"
#include "common/Glb.h"
#include "engine/nodes/Animate.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Skybox.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Sprite3D.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Director.h"

namespace {

using namespace engine;
using engine::testing::SceneHarness;

// The pixels are four zero bytes each, as the tests using it look at sizes, texture coordinates
// and object identity, not at colours.
RefPtr<Texture2D> blankTexture(int width, int height) {
  Image image{width, height,
              std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4))};
  return makeRef<Texture2D>("", std::move(image));
}

// Gives a test scratch asset files, a harness with a recording renderer and an empty running
// scene. The scratch files are set up first and cleared last, and the scene goes before the
// harness it runs in. The model and sprite frame caches outlive a single test, so TearDown empties
// them; otherwise a name such as car.png could be answered with an earlier test's frame.
class NodeKinds : public testsupport::ScratchAssets {
 protected:
  void SetUp() override {
    ScratchAssets::SetUp();
    harness_.emplace();
    scene_ = Scene::create();
    harness_->run(scene_);
  }
  void TearDown() override {
    scene_.reset();
    harness_.reset();
    Sprite3D::purgeModelCache();
    SpriteFrameCache::getInstance().removeSpriteFrames();
    ScratchAssets::TearDown();
  }

  // Draws one frame and answers the default camera's pass.
  const RenderPass& draw2D() {
    // The default camera's pass is the last of the frame. The reference points into the renderer's
    // record, so read it before stepping again.
    harness_->step();
    return harness_->renderer().lastFrame().passes.back();
  }

  // Not a closed box but two triangles whose bounds are (-1, -2, 0) to (1, 2, 3); the one lifted
  // corner gives them depth. The ASSERT leaves only this helper, so a test carries on after a
  // failed write and fails again at loading.
  void writeBox(const std::string& name) {
    assetgen::GlbMesh mesh;
    const Vec3 corners[] = {{-1, -2, 0}, {1, -2, 0}, {1, 2, 0}, {-1, 2, 3}};
    for (Vec3 c : corners) mesh.vertices.push_back({c, {0, 0, 1}, {0, 0}});
    mesh.indices = {0, 1, 2, 0, 2, 3};
    ASSERT_TRUE(assetgen::writeGlb(assetgen::GlbScene::of(mesh), path(name).string()));
  }

  // Optional so that it can be built in SetUp, after the scratch files, and destroyed in TearDown
  // at a chosen moment.
  std::optional<SceneHarness> harness_;
  RefPtr<Scene> scene_;
};

// The expected coordinates are pixels over texture size, with v growing downwards: u runs from
// 16/64 to 24/64 and v from 8/32 to 24/32, so the picture's bottom is at 0.75. Flipping swaps left
// and right only. The turned picture covers u 0.25 to 0.5 and v 0.25 to 0.5, its top towards the
// right, so going up the sprite moves along u.
TEST_F(NodeKinds, SpriteFramePlacesTrimmedRotatedAndFlippedPictures) {
  struct Case {
    bool rotated;
    bool flipX;
    UvRect uv;
  };
  // A 64x32 texture; the frame's pixels at (16, 8), upright 8 wide, 16 high.
  const Case cases[] = {
      {false, false, {{0.25f, 0.75f}, {0.375f, 0.75f}, {0.25f, 0.25f}, {0.375f, 0.25f}}},
      {false, true, {{0.375f, 0.75f}, {0.25f, 0.75f}, {0.375f, 0.25f}, {0.25f, 0.25f}}},
      // Stored turned: 16 wide and 8 high in the texture.
      {true, false, {{0.25f, 0.25f}, {0.25f, 0.5f}, {0.5f, 0.25f}, {0.5f, 0.5f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "rotated " << c.rotated << " flipX " << c.flipX);
    // The rectangle gives the upright size even for the turned case; only its corner is a place in
    // the texture.
    auto frame = makeRef<SpriteFrame>(blankTexture(64, 32), Rect(16, 8, 8, 16), c.rotated,
                                      Vec2{2, -1}, Size(12, 20));
    // Adding under a name already taken has to replace the frame, or the turned case would be
    // checked against the first one.
    SpriteFrameCache::getInstance().addSpriteFrame(frame, "car.png");
    auto sprite = Sprite::createWithSpriteFrameName("car.png");
    ASSERT_TRUE(sprite);
    sprite->setFlippedX(c.flipX);
    EXPECT_EQ(sprite->getContentSize(), Size(12, 20));
    // Centred in the untrimmed 12x20 box, then moved by the offset (mirrored
    // with the picture).
    const Rect quad = sprite->getQuadRect();
    // Trimming leaves (12 - 8) / 2 = 2 at the side and (20 - 16) / 2 = 2 below. The offset makes
    // that x = 2 + 2 = 4, or 2 - 2 = 0 when flipped, and y = 2 - 1 = 1.
    EXPECT_EQ(quad, Rect(c.flipX ? 0 : 4, 1, 8, 16));
    const UvRect uv = sprite->getQuadUv();
    EXPECT_EQ(uv.bottomLeft, c.uv.bottomLeft);
    EXPECT_EQ(uv.bottomRight, c.uv.bottomRight);
    EXPECT_EQ(uv.topLeft, c.uv.topLeft);
    EXPECT_EQ(uv.topRight, c.uv.topRight);
  }
  EXPECT_EQ(Sprite::createWithSpriteFrameName("missing.png"), nullptr);
}

TEST_F(NodeKinds, SpriteDrawsItsTextureWhereItStandsAndSwapsFrames) {
  writePng("images/pause.png", 20, 10, [](int, int) { return Color4B{}; });
  auto sprite = Sprite::create("images/pause.png");
  ASSERT_TRUE(sprite);
  sprite->setPosition(100, 50);
  sprite->setColor({178, 178, 178});
  scene_->addChild(sprite);
  const RenderPass& pass = draw2D();
  ASSERT_EQ(pass.batches().size(), 1u);
  EXPECT_EQ(pass.batches()[0].texture, sprite->getTexture());
  EXPECT_EQ(pass.quads()[0][0].position, (Vec3{90, 45, 0}));  // anchored at its centre
  EXPECT_EQ(pass.quads()[0][0].color, (Color4B{178, 178, 178, 255}));

  // The frame is 6x4 in an 8x8 texture, so the size checked next can only come from the frame.
  SpriteFrameCache::getInstance().addSpriteFrame(
      makeRef<SpriteFrame>(blankTexture(8, 8), Rect(0, 0, 6, 4), false, Vec2{}, Size(6, 4)),
      "small.png");
  EXPECT_TRUE(sprite->setSpriteFrame("small.png"));
  EXPECT_EQ(sprite->getContentSize(), Size(6, 4));
  // A name that is not found must leave the sprite as it was, hence the size is checked again.
  EXPECT_FALSE(sprite->setSpriteFrame("nope.png"));
  EXPECT_EQ(sprite->getContentSize(), Size(6, 4));
  EXPECT_EQ(Sprite::create("images/none.png"), nullptr);
}

TEST_F(NodeKinds, PicturesAndTextAreSizedInDesignUnitsAtTheContentScale) {
  // Art is drawn at two pixels per design unit for a content scale of 2.
  Director::getInstance().setContentScaleFactor(2);
  SpriteFrameCache::getInstance().addSpriteFrame(
      makeRef<SpriteFrame>(blankTexture(64, 32), Rect(16, 8, 8, 16), false, Vec2{2, -1},
                           Size(12, 20)),
      "half.png");
  auto sprite = Sprite::createWithSpriteFrameName("half.png");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->getContentSize(), Size(6, 10));
  // All of the frame's measures are halved: a 4x8 picture in a 6x10 box leaves 1 on each side, and
  // the offset (1, -0.5) moves it to (2, 0.5).
  EXPECT_EQ(sprite->getQuadRect(), Rect(2, 0.5f, 4, 8));

  writePng("fonts/s.png", 32, 16, [](int, int) { return Color4B{}; });
  writeFile("fonts/s.fnt", R"(info face="s" size=10
common lineHeight=10 base=8 scaleW=32 scaleH=16 pages=1
page id=0 file="s.png"
chars count=1
char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=8 page=0
)");
  auto label = Label::createWithBMFont("fonts/s.fnt", "AA", TextAlignment::Left);
  ASSERT_TRUE(label);
  // Two glyphs advancing 8 pixels each make 16 by 10 pixels, so 8 by 5 units, and the second glyph
  // starts at 4.
  EXPECT_EQ(label->getContentSize(), Size(8, 5));
  ASSERT_EQ(label->getLayout().quads.size(), 2u);
  EXPECT_EQ(label->getLayout().quads[1].quad, Rect(4, 0, 4, 5));
  EXPECT_EQ(label->getLayout().quads[1].source, Rect(0, 0, 8, 10));  // texture pixels stay
}

// Ten steps are nine for the three pictures and one more to see what is left afterwards: the last
// picture, or the sprite's own frame if restoring was asked for. Frames are compared by address,
// which works because `frames` and `original` keep them alive.
TEST_F(NodeKinds, FrameAnimationStepsThroughFramesAndCanRestoreTheFirst) {
  std::vector<RefPtr<SpriteFrame>> frames;
  for (int i = 0; i < 3; ++i) {
    frames.push_back(
        makeRef<SpriteFrame>(blankTexture(8, 8), Rect(0, 0, 8, 8), false, Vec2{}, Size(8, 8)));
  }
  for (const bool restore : {false, true}) {
    auto original = SpriteFrame::createWithTexture(blankTexture(4, 4));
    auto sprite = Sprite::createWithSpriteFrame(original);
    scene_->addChild(sprite);
    sprite->runAction(Animate::create(frames, 0.05f, restore));
    std::vector<const SpriteFrame*> shown;
    for (int i = 0; i < 10; ++i) {
      harness_->step();
      shown.push_back(sprite->getSpriteFrame().get());
    }
    // Three frames of 1/60 s per picture at 60 frames a second.
    EXPECT_EQ(shown[0], frames[0].get());
    EXPECT_EQ(shown[3], frames[1].get());
    EXPECT_EQ(shown[6], frames[2].get());
    EXPECT_EQ(shown[9], restore ? original.get() : frames[2].get());
  }
}

TEST_F(NodeKinds, LabelSizesFromGlyphMetricsAndTintsItsGlyphs) {
  writePng("fonts/t.png", 32, 16, [](int, int) { return Color4B{}; });
  writeFile("fonts/t.fnt", R"(info face="t" size=10
common lineHeight=10 base=8 scaleW=32 scaleH=16 pages=1
page id=0 file="t.png"
chars count=2
char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=8 page=0
char id=66 x=8 y=0 width=6 height=10 xoffset=0 yoffset=0 xadvance=6 page=0
)");
  auto label = Label::createWithBMFont("fonts/t.fnt", "AB", TextAlignment::Left);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->getContentSize(), Size(14, 10));
  label->setString("AB\nA");
  // The width is that of the longer line, 8 + 6 = 14, and the height two lines of 10. The line
  // break itself draws nothing, so three quads are expected below.
  EXPECT_EQ(label->getContentSize(), Size(14, 20));
  label->setAnchorPoint({0, 1});  // the game anchors score labels by a corner
  label->setPosition(7.5f, 310);
  label->setColor({255, 0, 0});
  label->setOpacity(128);
  scene_->addChild(label);
  const RenderPass& pass = draw2D();
  ASSERT_EQ(pass.quads().size(), 3u);
  EXPECT_EQ(pass.batches().size(), 1u);  // one page, one batch
  EXPECT_EQ(pass.quads()[0][0].color, (Color4B{255, 0, 0, 128}));
  EXPECT_EQ(pass.quads()[0][2].position.y, 310);  // the block's top at the anchor
  EXPECT_EQ(pass.quads()[0][2].texCoord, (Vec2{0, 0}));
  // Corners go bottom left, bottom right, top left, top right, so this is the top right of the A:
  // 8 of 32 pixels across.
  EXPECT_EQ(pass.quads()[0][3].texCoord, (Vec2{0.25f, 0}));
  EXPECT_EQ(Label::createWithBMFont("fonts/none.fnt", "x"), nullptr);
}

// Follows one model through its life: loaded once for two nodes, measured, drawn by a perspective
// camera, and finally released.
TEST_F(NodeKinds, ModelNodesShareTheirModelDrawLitAndMeasureTheirWorldBox) {
  writeBox("models/box.c3b");
  writePng("models/box_uv.png", 4, 4, [](int, int) { return Color4B{}; });
  auto a = Sprite3D::create("models/box.c3b", "models/box_uv.png");
  auto b = Sprite3D::create("models/box.c3b");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(&a->getModel(), &b->getModel());
  EXPECT_NE(a->getTexture(), nullptr);
  EXPECT_EQ(b->getTexture(), nullptr);
  EXPECT_FALSE(b->setTexture("models/none.png"));

  a->setPosition3D({10, 20, 0});
  a->setScale(2);
  const Aabb box = a->getAABB();
  // Scaling comes before the move: x from -1 to 1 becomes -2 to 2, then 8 to 12, and the depth of
  // 3 becomes 6.
  EXPECT_EQ(box.min, (Vec3{8, 16, 0}));
  EXPECT_EQ(box.max, (Vec3{12, 24, 6}));

  auto camera = Camera::createPerspective(60, 1.5f, 1, 3000);
  camera->setCameraFlag(CameraFlag::User1);
  scene_->addChild(camera);
  // The translucent node is added first, so plain tree order would draw it first and fail the
  // check below.
  a->setOpacity(204);
  scene_->addChild(a);
  scene_->addChild(b);
  scene_->setCameraMask(2);
  harness_->step();
  // The perspective camera's pass comes before the default one, which draw2D() takes from the
  // back.
  const RenderPass& pass = harness_->renderer().lastFrame().passes.front();
  ASSERT_EQ(pass.meshes().size(), 2u);
  // The opaque one first, the translucent one after it.
  EXPECT_EQ(pass.meshes()[pass.commands()[0].index].tint.a, 255);
  const MeshDraw& faded = pass.meshes()[pass.commands()[1].index];
  EXPECT_EQ(faded.tint.a, 204);
  EXPECT_EQ(faded.model, &a->getModel());
  EXPECT_EQ(faded.texture, a->getTexture());
  EXPECT_EQ(faded.world.getTranslation(), (Vec3{10, 20, 0}));

  // The renderer hears of a model once nothing holds it any more.
  const ModelData* model = &a->getModel();
  // Emptying the cache drops just the cache's own hold. The scene and the two local pointers must
  // let go as well, and then a single release is reported although two nodes shared the model.
  Sprite3D::purgeModelCache();
  EXPECT_TRUE(harness_->renderer().releasedModels().empty());
  scene_->removeAllChildren();
  a.reset();
  b.reset();
  ASSERT_EQ(harness_->renderer().releasedModels().size(), 1u);
  EXPECT_EQ(harness_->renderer().releasedModels()[0], model);
  EXPECT_EQ(Sprite3D::create("models/none.c3b"), nullptr);
}

// Once a scene has gone, the pictures and models only it showed leave the
// caches (and so the renderer); those the scene that follows shows, and those
// something else holds (an atlas's frames), stay the very same objects.
TEST_F(NodeKinds, AGoneScenesOwnPicturesAndModelsAreLetGoAndSharedOnesKept) {
  writeBox("models/gone.c3b");
  writeBox("models/shared.c3b");
  for (const char* file : {"images/gone.png", "images/shared.png", "images/held.png"})
    writePng(file, 4, 4, [](int, int) { return Color4B{1, 2, 3, 255}; });
  auto& textures = TextureCache::getInstance();
  // Stands in for an atlas: no node shows this picture, only this pointer keeps it.
  const RefPtr<Texture2D> held = textures.addImage("images/held.png");
  scene_->addChild(Sprite3D::create("models/gone.c3b", "images/gone.png"));
  scene_->addChild(Sprite3D::create("models/shared.c3b"));
  scene_->addChild(Sprite::create("images/shared.png"));
  // The sprite made here lasts for this statement only; the model lives on through the node
  // already in the scene.
  const ModelData* goneModel = &Sprite3D::create("models/gone.c3b")->getModel();
  const Texture2D* shared = textures.getTextureForKey("images/shared.png").get();
  ASSERT_TRUE(shared && textures.getTextureForKey("images/gone.png"));

  // The next scene is filled while the old one still runs, so the shared files are in use by both
  // when the old one goes.
  auto next = Scene::create();
  next->addChild(Sprite::create("images/shared.png"));
  auto sharedModel = Sprite3D::create("models/shared.c3b");
  next->addChild(sharedModel);
  // The test's own hold has to go first, or the old scene would survive being replaced and keep
  // its pictures and models.
  scene_.reset();
  harness_->director().replaceScene(next);
  harness_->step();

  EXPECT_FALSE(textures.getTextureForKey("images/gone.png"));
  EXPECT_EQ(textures.getTextureForKey("images/shared.png").get(), shared);
  EXPECT_EQ(textures.getTextureForKey("images/held.png"), held);
  const auto& released = harness_->renderer().releasedModels();
  ASSERT_EQ(released.size(), 1u);
  EXPECT_EQ(released[0], goneModel);
  // sharedModel still holds the old object, so a model loaded afresh would have another address.
  EXPECT_EQ(&Sprite3D::create("models/shared.c3b")->getModel(), &sharedModel->getModel());
}

// The ground is added before the sky, so finding the sky as the first command shows that it is put
// ahead of the tree order.
TEST_F(NodeKinds, SkyboxSubmitsItsSixFacesFirstWithItsTint) {
  std::array<std::string, 6> files;
  for (std::size_t i = 0; i < files.size(); ++i) {
    files[i] = "images/sky_" + std::to_string(i) + ".png";
    writePng(files[i], 2, 2, [](int, int) { return Color4B{}; });
  }
  auto sky = Skybox::create(files);
  ASSERT_TRUE(sky);
  sky->setColor({85, 211, 255});
  auto ground = LayerColor::create({0, 0, 0, 255}, 10, 10);
  scene_->addChild(ground);
  scene_->addChild(sky);
  const RenderPass& pass = draw2D();
  ASSERT_EQ(pass.commands().size(), 2u);
  EXPECT_EQ(pass.commands()[0].kind, DrawKind::Skybox);
  EXPECT_EQ(pass.skyboxes()[0].tint, (Color4B{85, 211, 255, 255}));
  // Each face has a file and so a texture of its own, which lets one comparison show that the
  // order was kept.
  EXPECT_EQ(pass.skyboxes()[0].faces[3], sky->getFaces()[3].get());
  // Five good files are not enough: one missing face makes the whole creation fail.
  files[5] = "images/missing.png";
  EXPECT_EQ(Skybox::create(files), nullptr);
}

}  // namespace
