/*
 * Feeds binary glTF, built in memory by the assetgen writer, to engine::ModelData::load and checks
 * the baked result or the logged refusal. The good cases describe a mesh or a node tree, encode
 * it, load it and compare positions, normals, winding and bounds with values worked out by hand.
 * The bad cases take the encoded bytes apart with Glb::split, damage one thing in the JSON or the
 * binary chunk, join them again where needed and expect a single log line. readModelBounds is run
 * on some of the same bytes, since it has to agree with the loader.
 */
#include "engine/model/ModelData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <nlohmann/json.hpp>

#include "common/Glb.h"
#include "engine/base/Log.h"
#include "engine/model/ModelBounds.h"

namespace {

using assetgen::GlbMesh;
using assetgen::GlbNode;
using assetgen::GlbScene;
using assetgen::IndexWidth;
using engine::Vec3;
using Json = nlohmann::json;

// A binary glTF taken apart, so that a test can break one thing and put it back together.
struct Glb {
  Json json;
  std::vector<std::uint8_t> bin;

  // Expects the layout join() writes: 12 header bytes, the JSON chunk's length at 12 and its text
  // at 20, then the binary chunk's length, its type and its data. With 100 bytes of JSON the
  // second length is at 120 and the data starts at 128. Nothing is checked here, so pass only
  // well-formed bytes with both chunks. Copying the lengths out with memcpy avoids unaligned reads
  // but takes the host's byte order, which has to be little-endian.
  static Glb split(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t jsonLength = 0, binLength = 0;
    std::memcpy(&jsonLength, bytes.data() + 12, 4);
    std::memcpy(&binLength, bytes.data() + 20 + jsonLength, 4);
    const auto jsonStart = bytes.begin() + 20, binStart = jsonStart + jsonLength + 8;
    return {Json::parse(std::string(jsonStart, jsonStart + jsonLength)),
            {binStart, binStart + binLength}};
  }

  // Works out the lengths afresh from the present contents, so a test may edit json or bin freely.
  // The text is padded with spaces because JSON ignores them at the end and glTF chunks have to
  // fill whole 4-byte words. bin is written as it stands, so a test that resizes it must keep it a
  // multiple of four.
  std::vector<std::uint8_t> join() const {
    std::string text = json.dump();
    while (text.size() % 4) text.push_back(' ');
    std::vector<std::uint8_t> out;
    const auto word = [&out](std::uint32_t v) {
      // Lowest byte first whatever the host, as glTF demands: 2 becomes 02 00 00 00.
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    word(0x46546C67);
    word(2);
    // 28 is the 12-byte header plus 8 bytes of length and type for each of the two chunks.
    word(static_cast<std::uint32_t>(28 + text.size() + bin.size()));
    word(static_cast<std::uint32_t>(text.size()));
    word(0x4E4F534A);
    out.insert(out.end(), text.begin(), text.end());
    word(static_cast<std::uint32_t>(bin.size()));
    word(0x004E4942);
    out.insert(out.end(), bin.begin(), bin.end());
    return out;
  }
};

// One quad in the z = 0 plane, facing +z, as two indexed triangles.
GlbMesh quad() {
  GlbMesh mesh;
  mesh.vertices = {{{0, 0, 0}, {0, 0, 1}, {0, 1}},
                   {{2, 0, 0}, {0, 0, 1}, {1, 1}},
                   {{2, 1, 0}, {0, 0, 1}, {1, 0}},
                   {{0, 1, 0}, {0, 0, 1}, {0, 0}}};
  mesh.indices = {0, 1, 2, 0, 2, 3};
  mesh.baseColor = {0.5f, 0.25f, 1, 1};
  return mesh;
}

// The tolerance is for values that went through a transform: sqrt(0.5) is rounded, so a quarter
// turn does not land exactly on whole numbers.
void expectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// The normal the triangle's winding gives (counter-clockwise is the front).
Vec3 windingNormal(const engine::ModelPrimitive& p, std::size_t triangle) {
  // Without an index list the vertices are the corners in drawing order, so the corner number is
  // used directly.
  const auto at = [&p](std::size_t i) { return p.positions[p.indices.empty() ? i : p.indices[i]]; };
  const Vec3 a = at(triangle * 3), b = at(triangle * 3 + 1), c = at(triangle * 3 + 2);
  // Not scaled to length one, so only its direction or sign is of use. For the first triangle of
  // quad() it is (2, 0, 0) x (2, 1, 0) = (0, 0, 2).
  return (b - a).cross(c - a);
}

// Pairs what the writer is asked for with the component type its index accessor must then carry.
struct IndexCase {
  IndexWidth width;
  int componentType;  // 0: no index list in the file
};

class ModelDataIndexTest : public ::testing::TestWithParam<IndexCase> {};

// First looks at the JSON, to be sure that the wanted storage really is in the file, then loads
// the same bytes and compares the result with the mesh they were made from.
TEST_P(ModelDataIndexTest, ReadsBackWhatTheWriterWrote) {
  GlbMesh mesh = quad();
  mesh.indexWidth = GetParam().width;
  mesh.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0.5f}};
  const auto bytes = assetgen::encodeGlb(GlbScene::of(mesh));
  const Json primitive = Glb::split(bytes).json["meshes"][0]["primitives"][0];
  if (GetParam().componentType)
    EXPECT_EQ(Glb::split(bytes).json["accessors"][primitive["indices"].get<int>()]["componentType"],
              GetParam().componentType);
  else
    EXPECT_FALSE(primitive.contains("indices"));

  const auto model = engine::ModelData::load(bytes, "quad");
  ASSERT_TRUE(model);
  ASSERT_EQ(model->meshes.size(), 1u);
  ASSERT_EQ(model->meshes[0].primitives.size(), 1u);
  const auto& p = model->meshes[0].primitives[0];
  ASSERT_EQ(p.triangleCount(), 2u);
  ASSERT_EQ(p.normals.size(), p.positions.size());
  ASSERT_EQ(p.texCoords.size(), p.positions.size());
  ASSERT_EQ(p.colors.size(), p.positions.size());
  for (std::size_t t = 0; t < 6; ++t) {  // every drawn corner, whichever way it is stored
    // Both sides are looked up by drawn corner, because vertex numbers need not match: quad() has
    // 4 vertices, but without an index list the file needs 6, with corners 0 and 2 stored twice.
    const std::size_t i = p.indices.empty() ? t : p.indices[t];
    const auto& source = mesh.vertices[mesh.indices[t]];
    expectNear(p.positions[i], source.position);
    EXPECT_EQ(p.texCoords[i], source.uv);
    EXPECT_EQ(p.colors[i], mesh.colors[mesh.indices[t]]);
  }
  EXPECT_EQ(p.baseColor, mesh.baseColor);
  expectNear(model->bounds.min, {0, 0, 0});
  expectNear(model->bounds.max, {2, 1, 0});
}

// The quad's four vertices fit 16-bit indices, so Automatic has to choose 5123, and 5125 appears
// only when 32 bits are asked for.
INSTANTIATE_TEST_SUITE_P(IndexWidths, ModelDataIndexTest,
                         ::testing::Values(IndexCase{IndexWidth::Automatic, 5123},
                                           IndexCase{IndexWidth::Bits32, 5125},
                                           IndexCase{IndexWidth::None, 0}));

// The mesh hangs from a child whose parent only moves it, so a loader that left out either node's
// transform, or applied them in the wrong order, would miss the expected corner.
TEST(ModelDataTest, NodeTransformsAreBakedIntoPositionsNormalsAndBounds) {
  GlbScene scene;
  scene.meshes = {quad()};
  GlbNode parent, child;
  parent.translation = {10, 0, 0};
  parent.children = {1};
  child.mesh = 0;
  child.rotation = {std::sqrt(0.5f), 0, 0, std::sqrt(0.5f)};  // 90 degrees about x: +y turns to +z
  child.scale = {1, 3, 1};
  scene.nodes = {parent, child};
  // Only the parent is a root; the child is reached through it. Listed here as well, it would be
  // reached twice, which the loader refuses.
  scene.roots = {0};

  const auto model = engine::ModelData::load(assetgen::encodeGlb(scene), "nested");
  ASSERT_TRUE(model);
  const auto& p = model->meshes.at(0).primitives.at(0);
  expectNear(p.positions[2], {12, 0, 3});  // (2, 1, 0) scaled to (2, 3, 0), turned, moved
  // Normals turn with the node but are not moved by it: +z goes to -y under the quarter turn about
  // x, and the result is still of length one.
  expectNear(p.normals[0], {0, -1, 0});
  expectNear(model->bounds.min, {10, 0, 0});
  expectNear(model->bounds.max, {12, 0, 3});
  // The bounds the catalogue measures are the loader's.
  const auto box = engine::readModelBounds(assetgen::encodeGlb(scene), "nested");
  ASSERT_TRUE(box);
  expectNear(box->max, model->bounds.max);
}

TEST(ModelDataTest, MatrixNodesAndSharedMeshesGiveOneMeshPerPlacement) {
  Glb glb = Glb::split(assetgen::encodeGlb(GlbScene::of(quad())));
  // The second node's matrix is stored column by column, so 0, 0, 5, 1 at its end is a move by 5
  // along z.
  glb.json["nodes"] = Json::array(
      {{{"mesh", 0}}, {{"mesh", 0}, {"matrix", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1}}}});
  glb.json["scenes"][0]["nodes"] = {0, 1};
  const auto model = engine::ModelData::load(glb.join(), "twice");
  ASSERT_TRUE(model);
  // The file holds one mesh, but positions are baked per node, so two nodes need two copies.
  ASSERT_EQ(model->meshes.size(), 2u);
  expectNear(model->meshes[1].primitives[0].positions[2], {2, 1, 5});
  expectNear(model->bounds.max, {2, 1, 5});
}

// The scale turns the normal to -z but leaves the corners, all at z = 0, where they were. Unless
// the loader reverses the corner order, the winding still gives +z and the triangles face away
// from their normals. Both storages are tried, as the order lives in the index list in one and in
// the vertices themselves in the other.
TEST(ModelDataTest, MirroringKeepsTrianglesFacingTheirNormals) {
  for (const IndexWidth width : {IndexWidth::Automatic, IndexWidth::None}) {
    GlbMesh mesh = quad();
    mesh.indexWidth = width;
    GlbScene scene = GlbScene::of(mesh);
    scene.nodes[0].scale = {1, 1, -1};
    const auto model = engine::ModelData::load(assetgen::encodeGlb(scene), "mirrored");
    ASSERT_TRUE(model);
    const auto& p = model->meshes[0].primitives[0];
    expectNear(p.normals[0], {0, 0, -1});
    for (std::size_t t = 0; t < p.triangleCount(); ++t)
      EXPECT_LT(windingNormal(p, t).z, 0) << "triangle " << t;
  }
}

// breakIt takes its Glb by value, so a case may change it at will, and returns raw bytes, so that
// it can also damage what join() would put right. logFragment has to occur in the log line, and
// name becomes part of the test's name.
struct BrokenCase {
  const char* name;
  std::function<std::vector<std::uint8_t>(Glb)> breakIt;
  const char* logFragment;
};

std::vector<std::uint8_t> bytesOf(Glb glb) {
  return glb.join();
}

// Answers a reference into glb.json, so that writing through it changes what join() writes.
Json& firstPrimitive(Glb& glb) {
  return glb.json["meshes"][0]["primitives"][0];
}

// `levels` nodes, each listing the next `copies` times as its child, above the mesh.
std::vector<std::uint8_t> chainOfNodes(Glb& g, int levels, int copies) {
  Json nodes = Json::array();
  for (int level = 0; level < levels; ++level) nodes.push_back({{"children", Json::array()}});
  // The last level points to number `levels`, the mesh node added below. Only node 0 is a root, so
  // the whole chain hangs from it.
  for (int level = 0; level < levels; ++level)
    for (int copy = 0; copy < copies; ++copy) nodes[level]["children"].push_back(level + 1);
  nodes.push_back({{"mesh", 0}});
  g.json["nodes"] = nodes;
  g.json["scenes"][0]["nodes"] = {0};
  return g.join();
}

const BrokenCase kBroken[] = {
    {"empty file", [](Glb) { return std::vector<std::uint8_t>{}; }, "cannot read"},
    {"truncated header",
     [](Glb g) {
       auto b = bytesOf(g);
       b.resize(10);
       return b;
     },
     "cannot read"},
    {"wrong magic",
     [](Glb g) {
       auto b = bytesOf(g);
       b[0] = 'x';
       return b;
     },
     "cannot read"},
    {"truncated body",
     [](Glb g) {
       auto b = bytesOf(g);
       // Cut after joining, so the lengths in the header and the chunk still promise the 20
       // missing bytes.
       b.resize(b.size() - 20);
       return b;
     },
     "cannot read"},
    {"JSON that does not parse",
     [](Glb g) {
       auto b = bytesOf(g);
       b[20] = '!';
       return b;
     },
     "cannot read"},
    {"bad accessor index",
     [](Glb g) {
       firstPrimitive(g)["attributes"]["POSITION"] = 99;
       return g.join();
     },
     "POSITION has an accessor index out of range"},
    {"bad index accessor",
     [](Glb g) {
       firstPrimitive(g)["indices"] = 42;
       return g.join();
     },
     "accessor out of bounds"},
    {"buffer view out of range",
     [](Glb g) {
       g.json["accessors"][0]["bufferView"] = 17;
       return g.join();
     },
     "POSITION has no valid buffer view"},
    {"buffer view past its buffer",
     [](Glb g) {
       // View 1 holds the normals and view 0 the positions, in the order the writer lays them out;
       // the messages expected here depend on it.
       g.json["bufferViews"][1]["byteOffset"] = 1u << 30;
       return g.join();
     },
     "NORMAL has a buffer view outside its buffer"},
    {"accessor past its view",
     [](Glb g) {
       g.json["accessors"][0]["count"] = 1000000;
       return g.join();
     },
     "POSITION reads past the end of its buffer view"},
    {"non-float positions",
     [](Glb g) {
       g.json["accessors"][0]["componentType"] = 5123;
       return g.join();
     },
     "POSITION has the wrong element type"},
    {"two-component positions",
     [](Glb g) {
       g.json["accessors"][0]["type"] = "VEC2";
       return g.join();
     },
     "POSITION has the wrong element type"},
    {"stride below element size",
     [](Glb g) {
       // A position is three floats, 12 bytes, so steps of 4 would make neighbours overlap.
       g.json["bufferViews"][0]["byteStride"] = 4;
       return g.join();
     },
     "POSITION has a byte stride smaller than its elements"},
    {"index past the vertices",
     [](Glb g) {
       const std::size_t at = g.json["bufferViews"][3]["byteOffset"].get<std::size_t>();
       // Overwrites the low byte of the first 16-bit index, turning 0 into 9 where only vertices 0
       // to 3 exist.
       g.bin[at] = 9;
       return g.join();
     },
     "an index points past the vertices"},
    {"position that is not a number",
     [](Glb g) {
       const float nan = std::nanf("");
       // The positions come first in the binary chunk, so this replaces the x of vertex 0.
       std::memcpy(g.bin.data(), &nan, sizeof nan);
       return g.join();
     },
     "POSITION holds a value that is not finite"},
    {"missing positions",
     [](Glb g) {
       firstPrimitive(g)["attributes"].erase("POSITION");
       return g.join();
     },
     "a primitive has no POSITION"},
    {"line primitives",
     [](Glb g) {
       firstPrimitive(g)["mode"] = 1;
       return g.join();
     },
     "only triangle lists are supported"},
    {"node cycle",
     [](Glb g) {
       g.json["nodes"][0]["children"] = {0};
       return g.join();
     },
     "a node is reached twice"},
    // Each level lists the next as a child twice: 2^60 paths to the last node.
    {"child listed twice on each of 60 levels", [](Glb g) { return chainOfNodes(g, 60, 2); },
     "a node is reached twice"},
    {"chain deeper than the node limit", [](Glb g) { return chainOfNodes(g, 100, 1); }, "too deep"},
    // 65 placements of one 65535-vertex mesh: more than four million vertices baked
    // from a file of under a megabyte.
    {"one large mesh placed many times",
     [](Glb g) {
       GlbMesh big = quad();
       big.indexWidth = IndexWidth::None;
       big.indices.clear();
       // Repeats the first triangle's corners, giving 21845 whole triangles. With no index list
       // each entry becomes a vertex, and 65 placements come to 4259775.
       for (int i = 0; i < 65535; ++i) big.indices.push_back(static_cast<std::uint32_t>(i % 3));
       g = Glb::split(assetgen::encodeGlb(GlbScene::of(big)));
       Json nodes = Json::array();
       for (int i = 0; i < 65; ++i) nodes.push_back({{"mesh", 0}});
       g.json["nodes"] = nodes;
       g.json["scenes"][0]["nodes"] = Json::array();
       for (int i = 0; i < 65; ++i) g.json["scenes"][0]["nodes"].push_back(i);
       return g.join();
     },
     "more vertices than a model may have"},
    {"mesh index out of range",
     [](Glb g) {
       g.json["nodes"][0]["mesh"] = 3;
       return g.join();
     },
     "a mesh index is out of range"},
    {"scene node out of range",
     [](Glb g) {
       g.json["scenes"][0]["nodes"] = {5};
       return g.join();
     },
     "a node index is out of range"},
    {"no meshes at all",
     [](Glb g) {
       // The node stays but places nothing, so the file is sound and the model empty.
       g.json["nodes"][0].erase("mesh");
       return g.join();
     },
     "it has no vertex positions"},
    {"buffer in another file",
     [](Glb g) {
       g.json["buffers"][0]["uri"] = "/etc/hostname";
       return g.join();
     },
     "cannot read"},
};

class ModelDataBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

// The cases share one file name, but their bytes differ, which is what makes each a new fault to
// the loader's warn-once rule. The count is asserted before lines()[0] is read.
TEST_P(ModelDataBrokenTest, FailsWithOneClearLogLine) {
  const auto bytes = GetParam().breakIt(Glb::split(assetgen::encodeGlb(GlbScene::of(quad()))));
  engine::LogCapture capture;
  EXPECT_FALSE(engine::ModelData::load(bytes, "broken.c3b"));
  ASSERT_EQ(capture.lines().size(), 1u) << GetParam().name;
  EXPECT_NE(capture.lines()[0].find("broken.c3b"), std::string::npos) << capture.lines()[0];
  EXPECT_NE(capture.lines()[0].find(GetParam().logFragment), std::string::npos)
      << capture.lines()[0];
  EXPECT_FALSE(engine::readModelBounds(bytes, "broken.c3b"));
}

INSTANTIATE_TEST_SUITE_P(BrokenInputs, ModelDataBrokenTest, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenCase>& param) {
                           // GoogleTest accepts only letters, digits and underscores here and
                           // wants the names unique, so two cases must not differ in punctuation
                           // alone.
                           std::string name = param.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// The catalogue measures each model and every piece of a row asks for its
// own: a damaged file is still warned about once, and in words of ours, not
// with the bytes its JSON reader quotes (control codes and broken UTF-8 on
// the terminal).
TEST(ModelDataTest, ADamagedFileIsWarnedAboutOnceAndNeverWithItsBytes) {
  std::vector<unsigned char> bytes = assetgen::encodeGlb(GlbScene::of(quad()));
  const std::string junk = "\xff\xfe\x1b[2J\x07\xc3";
  // The JSON starts at byte 20, so these eight bytes cover 30 to 37: the header stays whole and it
  // is the JSON parse that fails.
  std::copy(junk.begin(), junk.end(), bytes.begin() + 30);  // inside the JSON chunk
  engine::LogCapture capture;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(engine::ModelData::load(bytes, "damaged.c3b"));
  EXPECT_FALSE(engine::readModelBounds(bytes, "damaged.c3b"));
  ASSERT_EQ(capture.lines().size(), 1u);
  const std::string& line = capture.lines()[0];
  EXPECT_NE(line.find("cannot read damaged.c3b"), std::string::npos) << line;
  for (unsigned char c : line)
    EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "byte " << int{c} << ": " << line;
  EXPECT_EQ(line.find("\"asset\""), std::string::npos) << "the file's text quoted: " << line;
  // Other bytes under the name (the file written again) are another fault.
  bytes[31] = '!';
  // Byte 31 lies inside the junk, so the file is as unreadable as before; only its contents
  // differ, and that alone has to bring a second line.
  EXPECT_FALSE(engine::ModelData::load(bytes, "damaged.c3b"));
  EXPECT_EQ(capture.lines().size(), 2u);
}

TEST(ModelDataTest, MissingFileFailsThroughFileUtils) {
  engine::LogCapture capture;
  EXPECT_FALSE(engine::ModelData::loadFile("no_such_model.c3b"));
  EXPECT_TRUE(capture.contains("no_such_model.c3b"));
}

}  // namespace
