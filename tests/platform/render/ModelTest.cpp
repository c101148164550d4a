// Models read from content/models: nodes and their placements, vertex colours, the mesh names renderers use,
// a Model's parts as child objects, and faults that name what is wrong.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshTable.h"
#include "platform/render/Model.h"

namespace tw {
namespace {

// Parses into a local ModelFile through readModelFile, so the checks see the file's nodes,
// separate meshes and merged mesh side by side.
TEST(ModelFile, TheBusHasItsBodyAndFourWheelsOnTheirAxles) {
  std::string why;
  render::ModelFile read;
  ASSERT_TRUE(render::readModelFile("bus.glb", read, why)) << why;
  const render::ModelFile* bus = &read;
  const char* wheels[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  for (const char* w : wheels) {
    int n = bus->findNode(w);
    // A missing node gives a negative index, so the test must end here before that index is used
    // to reach into nodes.
    ASSERT_GE(n, 0) << w;
    // The left and right wheels stand on opposite sides of x = 0, so only the distance from the
    // middle is compared.
    EXPECT_NEAR(std::fabs(bus->nodes[size_t(n)].position.x), 1.15f, 1e-3) << w;
    EXPECT_NEAR(bus->nodes[size_t(n)].position.y, 0.5f, 1e-3) << w;  // the wheel's radius: it stands on y = 0
    EXPECT_GE(bus->nodes[size_t(n)].mesh, 0);
  }
  size_t parts = 0;
  bool yellow = false;
  for (const render::MeshData& m : bus->meshes) {
    parts += m.vertices.size();
    // One vertex of this colour anywhere is enough: the flag is only ever switched on.
    for (const render::MeshVertex& v : m.vertices) yellow |= v.color.r > 0.9f && v.color.g > 0.7f && v.color.b < 0.3f;
  }
  EXPECT_TRUE(yellow) << "vertex colours read";
  // The merged mesh must hold as many vertices as the separate meshes together, so none is dropped
  // or doubled.
  EXPECT_EQ(bus->merged.vertices.size(), parts);
  // Half of a length of 10 is already 5, and the body's width and height push its corners a little
  // further out.
  EXPECT_GT(bus->merged.radius, 5.0f);  // about 10 long
}

TEST(ModelFile, ChildNodesKeepTheirParentsAndPlacements) {
  const render::ModelFile* hunter = render::findModel("hunter.glb");
  ASSERT_NE(hunter, nullptr);
  int body = hunter->findNode("Body"), tail = hunter->findNode("Tail"), head = hunter->findNode("Head");
  ASSERT_GE(body, 0);
  // A node's parent is an index into the same nodes list, so it can be compared directly with what
  // findNode returned.
  EXPECT_EQ(hunter->nodes[size_t(tail)].parent, body);
  EXPECT_EQ(hunter->nodes[size_t(head)].parent, body);
  EXPECT_LT(hunter->nodes[size_t(tail)].position.z, 0);  // behind the hips
}

TEST(MeshTable, NamesBuiltInShapesWholeModelsAndSingleNodes) {
  EXPECT_EQ(render::findMesh("Cube"), render::findMesh("box"));
  int whole = render::findMesh("giant.glb"), neck = render::findMesh("giant.glb/Neck");
  ASSERT_GE(whole, 0);
  ASSERT_GE(neck, 0);
  EXPECT_NE(whole, neck);
  EXPECT_EQ(render::findMesh("giant.glb/Neck"), neck);  // one number per name for the run
  // The model's name alone gives all its nodes as one mesh, and "file/node" gives one of them, so
  // the neck must be the smaller.
  EXPECT_GT(render::meshAt(whole).vertices.size(), render::meshAt(neck).vertices.size());
}

// A model keeps only the kind of mesh first asked for and reads the other again when it is asked later: in
// either order, the whole mesh and the parts hold the file's vertices.
TEST(MeshTable, WholeAndPartMeshesInEitherOrderHoldTheFilesVertices) {
  // Each order gets a file of its own: a name keeps its mesh for the run, so a second pass over
  // the same file would find everything already loaded and prove nothing about order.
  for (const char* file : {"house_red.glb", "shop.glb"}) {
    const bool wholeFirst = std::string_view(file) == "house_red.glb";
    std::string why;
    render::ModelFile read;
    // This separate reading is the yardstick: it does not go through findMesh, whose results are
    // compared with it below.
    ASSERT_TRUE(render::readModelFile(file, read, why)) << why;
    auto partVertices = [&] {
      size_t n = 0;
      // Nodes without a mesh are skipped, as they have no vertices to add.
      for (const render::ModelNode& node : read.nodes)
        if (node.mesh >= 0) {
          int id = render::findMesh(std::string(file) + "/" + node.name, &why);
          // An EXPECT with a guard, not an ASSERT: the lambda returns a count, and a fatal
          // assertion can only stand in a function returning void.
          EXPECT_GE(id, 0) << why;
          if (id >= 0) n += render::meshAt(id).vertices.size();
        }
      return n;
    };
    auto wholeVertices = [&] {
      int id = render::findMesh(file, &why);
      EXPECT_GE(id, 0) << why;
      return id >= 0 ? render::meshAt(id).vertices.size() : 0;
    };
    size_t whole = 0, parts = 0;
    // The comma runs its left side first, so the two branches make the same calls in opposite
    // order.
    if (wholeFirst) whole = wholeVertices(), parts = partVertices();
    else parts = partVertices(), whole = wholeVertices();
    EXPECT_EQ(whole, read.merged.vertices.size()) << file;
    EXPECT_EQ(parts, read.merged.vertices.size()) << file;
    // Without this, a model read as empty would pass both comparisons above as 0 == 0.
    EXPECT_GT(whole, 0u) << file;
  }
}

TEST(MeshTable, AModelsCoarseLevelHasFewerTrianglesOrIsTheModel) {
  int giant = render::findMesh("giant.glb"), gem = render::findMesh("xp_gem.glb");
  ASSERT_GE(giant, 0);
  ASSERT_GE(gem, 0);
  const render::MeshData& full = render::meshAt(giant);
  // The full mesh is still read after this call, so fetching the coarse level must leave the
  // earlier reference valid.
  const render::MeshData& coarse = render::meshAt(giant, render::MeshDetail::Coarse);
  EXPECT_LT(coarse.indices.size(), full.indices.size());
  EXPECT_GT(coarse.indices.size(), 0u);
  // Both levels report the same radius, so a size test based on it gives the same answer whichever
  // level is used.
  EXPECT_EQ(coarse.radius, full.radius);
  // A dozen triangles have nothing to spare: the gem is its own coarse level.
  EXPECT_EQ(&render::meshAt(gem, render::MeshDetail::Coarse), &render::meshAt(gem));
}

TEST(MeshTable, FaultsSayWhatIsMissing) {
  struct Case {
    const char* name;
    const char* says;
  } cases[] = {
      {"giant.glb/Wing", "no node \"Wing\""},
      {"nothing_here.glb", "nothing_here.glb"},
      {"../scenes/Level_1.glb", "model"},
      {"teapot", "not a built-in mesh"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so a message left by the case before cannot satisfy the check.
    std::string why;
    EXPECT_EQ(render::findMesh(c.name, &why), -1) << c.name;
    // Only a telling fragment is looked for, which leaves the rest of the wording free to change.
    EXPECT_NE(why.find(c.says), std::string::npos) << c.name << ": " << why;
  }
}

TEST(MeshTable, AFileThatIsNotAModelIsReportedAndNotReadAgain) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("tw-models-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "models");
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // findModel looks for it.
  std::ofstream(dir / "models/broken_model.glb") << "glTF but not really";
  std::string saved = content::root();
  content::setRoot(dir.string());
  std::string first, second;
  EXPECT_EQ(render::findModel("broken_model.glb", &first), nullptr);
  // The folder goes before the second lookup: reading again would now meet a missing file and give
  // another message than the first.
  std::filesystem::remove_all(dir);
  EXPECT_EQ(render::findModel("broken_model.glb", &second), nullptr);
  // The checks above do not end the test when they fail, so this line is still reached and later
  // tests get the real content folder back.
  content::setRoot(saved);
  // Two empty messages would also be equal, so the first must say something.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}

TEST(Model, BuildsAPartPerNodeAndKeepsAPartSceneDataAlreadyGave) {
  Engine engine;
  SceneObject* bus = engine.createObject("Bus");
  bus->SetActive(false);  // filled in first, as scene data is, then brought to life
  SceneObject* wheel = engine.createObject("WheelFL", bus);
  // Far from the wheel's place in the file, about 1.15 to the side and 0.5 up, so a moved wheel
  // would show.
  wheel->setLocalPosition({9, 9, 9});
  auto* model = bus->addComponent<Model>();
  model->model = "bus.glb";
  bus->SetActive(true);
  EXPECT_EQ(model->part("WheelFL"), wheel);
  EXPECT_EQ(wheel->localPosition(), (Vec3{9, 9, 9}));  // left where scene data put it
  // The test gave the wheel no renderer: the model adds one to the existing object instead of
  // making a second WheelFL.
  ASSERT_NE(wheel->getComponent<MeshRenderer>(), nullptr);
  EXPECT_EQ(wheel->getComponent<MeshRenderer>()->mesh, "bus.glb/WheelFL");
  SceneObject* rr = model->part("WheelRR");
  ASSERT_NE(rr, nullptr);
  EXPECT_EQ(rr->parent(), bus);
  EXPECT_NEAR(rr->localPosition().z, -3.3f, 1e-3);
  EXPECT_GE(rr->getComponent<MeshRenderer>()->meshId(), 0);
}

TEST(Model, NestedNodesBecomeNestedParts) {
  Engine engine;
  SceneObject* rex = engine.createObject("Rex");
  rex->SetActive(false);
  rex->addComponent<Model>()->model = "hunter.glb";
  rex->SetActive(true);
  ASSERT_NE(rex->find("Body/Tail"), nullptr);
  ASSERT_NE(rex->find("LegL"), nullptr);
  // The mesh is named by file and node only; the parent "Body" is in the object's path but not in
  // the mesh name.
  EXPECT_EQ(rex->find("Body/Head")->getComponent<MeshRenderer>()->mesh, "hunter.glb/Head");
}

}  // namespace
}  // namespace tw
