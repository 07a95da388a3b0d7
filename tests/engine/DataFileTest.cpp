/*
 * Writes JSON templates and scenes into a test assets folder, loads them, and checks either the
 * objects that come out or the DataError that is thrown. Three small components, registered under
 * the names the JSON uses, give the reader fields of many kinds to fill. From there the tests
 * follow the data onward: prototype, copies with their references remapped, scene objects that
 * refer to each other. Others probe the limits: number ranges, paths and links that leave the
 * assets folder, unreadable folders, and nesting depth.
 */
#include "TestAssets.h"

#include "engine/base/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

using namespace engine;

namespace {

// Data files may give a value by name or by number: "Wild" and 1 both mean Mode::Wild.
enum class Mode { Calm, Wild };

// A tag for AssetRef: key is the member name that holds the path in JSON, as in {"sound":
// "Sound/shot"}.
struct SoundAsset {
    static constexpr const char* key = "sound";
};

// Serves as the target of typed references; its hits value tells which object or template an
// instance came from.
class Part : public Component {
public:
    int hits = 0;
};

// Whole numbers of every width, read through one range check.
class Widths : public Component {
public:
    std::int8_t tiny = 0;
    std::uint16_t port = 0;
    long long big = 0;
    unsigned long long huge = 0;
    Mode mode = Mode::Calm;
};

// Its fields cover scalars, text, an enum, vectors, a colour, lists, and references to objects,
// components, assets and templates.
class Gun : public Component {
public:
    float speed = 0;
    bool loud = false;
    std::string label;
    Mode mode = Mode::Calm;
    Vec2 offset;
    Color tint;
    std::vector<int> counts;
    // Written in JSON as a path of child names from the template's root; an empty path means the
    // root itself.
    Ref<GameObject> muzzle;
    Ref<Part> part;
    std::vector<Ref<GameObject>> spots;
    AssetRef<SoundAsset> shot;
    TemplateRef shell;
};

}  // namespace

// A specialization has to be declared in a namespace enclosing engine::EnumNames, so the unnamed
// namespace is closed around it. It must also come before the registrations below, which use Mode
// fields.
template <>
struct engine::EnumNames<Mode> {
    // Keep the array size equal to the number of pairs: a larger size would compile and leave an
    // entry with an empty name that stands for Calm.
    static constexpr std::array<std::pair<std::string_view, Mode>, 2> values{
        {{"Calm", Mode::Calm}, {"Wild", Mode::Wild}}};
};

ZAN_REGISTER_COMPONENT(Part) {
    type.Field("hits", &Part::hits);
}

ZAN_REGISTER_COMPONENT(Widths) {
    type.Field("tiny", &Widths::tiny)
        .Field("port", &Widths::port)
        .Field("big", &Widths::big)
        .Field("huge", &Widths::huge)
        .Field("mode", &Widths::mode);
}

// The strings are the member names accepted in JSON. A name not listed here is an error when a
// template uses it, so a new field needs a line here before data can set it.
ZAN_REGISTER_COMPONENT(Gun) {
    type.Field("speed", &Gun::speed)
        .Field("loud", &Gun::loud)
        .Field("label", &Gun::label)
        .Field("mode", &Gun::mode)
        .Field("offset", &Gun::offset)
        .Field("tint", &Gun::tint)
        .Field("counts", &Gun::counts)
        .Field("muzzle", &Gun::muzzle)
        .Field("part", &Gun::part)
        .Field("spots", &Gun::spots)
        .Field("shot", &Gun::shot)
        .Field("shell", &Gun::shell);
}

namespace {

// The 3 differs from both the default 0 and the 1 on the gun's body, so a test can tell that this
// template was really read.
const char* kShell = R"({"name": "shell", "components": [{"type": "Part", "hits": 3}]})";

// Covers both spellings of a vector, a list and an object with only some axes. The Gun on the root
// refers to children that appear later in the text, and "spare" nests the shell template while
// overriding its name and transform.
const char* kGun = R"({
  "name": "gun", "tag": "Player", "layer": 2,
  "transform": {"position": [1, 2], "rotation": 30, "scale": [2, 2]},
  "components": [{"type": "Gun", "speed": 2.5, "loud": true, "label": "hand", "mode": "Wild",
                  "offset": [0.5, -1], "tint": "#FF000080", "counts": [1, 2, 3],
                  "muzzle": {"ref": "body/muzzle"}, "part": {"ref": "body", "component": "Part"},
                  "spots": [{"ref": "body"}, {"ref": ""}],
                  "shot": {"sound": "Sound/shot"}, "shell": {"template": "Prefab/shell"}}],
  "children": [
    {"name": "body", "components": [{"type": "Part", "hits": 1}],
     "children": [{"name": "muzzle", "active": false}]},
    {"template": "Prefab/shell", "name": "spare", "transform": {"position": [0, -1], "scale": {"x": 3}}}
  ]
})";

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.Write("Prefab/shell.json", kShell);
        assets.Write("Prefab/gun.json", kGun);
    }
    // Members are destroyed in reverse order, so the world and its objects go before the assets
    // do.
    TestAssets assets;
    World world;
};

TEST_F(DataFileTest, TemplateFieldsAndTreeAreRead) {
    // Throws DataError when the template is bad, whereas Resources::Load logs and returns null.
    const GameObject& proto = LoadTemplatePrototype("Prefab/gun");
    EXPECT_TRUE(proto.IsPrototype());
    auto* gun = proto.GetComponent<Gun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(proto.tag, "Player");
    EXPECT_EQ(proto.layer, 2);
    EXPECT_FLOAT_EQ(proto.transform().localRotation, 30);
    EXPECT_FLOAT_EQ(gun->speed, 2.5f);
    EXPECT_TRUE(gun->loud);
    EXPECT_EQ(gun->mode, Mode::Wild);
    EXPECT_EQ(gun->offset, Vec2(0.5f, -1));
    // The last two hex digits of "#FF000080" are the alpha: 0x80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(gun->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(gun->counts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(gun->shot.path, "Sound/shot");
    // The target is inactive, which must not keep a reference from finding it.
    EXPECT_EQ(gun->muzzle->name, "muzzle");
    EXPECT_FALSE(gun->muzzle->activeSelf());
    EXPECT_EQ(gun->part->hits, 1);
    // The nested template came in with its own component and the override applied.
    const GameObject& spare = proto.transform().Find("spare")->gameObject();
    EXPECT_EQ(spare.GetComponent<Part>()->hits, 3);
    EXPECT_FLOAT_EQ(spare.transform().localPosition.y, -1);
    // The override gives only x, as {"x": 3}, so y and z keep their default of 1.
    EXPECT_EQ(spare.transform().localScale, Vec3(3, 1, 1));
}

TEST_F(DataFileTest, InstantiateRemapsReferencesInsideTheCopy) {
    const GameObject* proto = Resources::Load("Prefab/gun");
    ASSERT_NE(proto, nullptr);
    // Two copies are made so that a reference left pointing at the prototype, or at the other
    // copy, would show.
    GameObject* a = Instantiate(proto);
    GameObject* b = Instantiate(proto);
    auto* gunA = a->GetComponent<Gun>();
    auto* gunB = b->GetComponent<Gun>();
    EXPECT_EQ(gunA->muzzle.Get(), &a->transform().Find("body/muzzle")->gameObject());
    EXPECT_EQ(gunB->muzzle.Get(), &b->transform().Find("body/muzzle")->gameObject());
    EXPECT_EQ(gunA->part.Get(), a->transform().Find("body")->gameObject().GetComponent<Part>());
    // This one was written as an empty path, the template's root, so in the copy it must be the
    // copy's own root.
    EXPECT_EQ(gunA->spots[1].Get(), a);

    // Copying a live object: references out of the copied tree stay as they were.
    GameObject* outside = GameObject::Create("outside");
    gunA->muzzle.Reset(outside);
    GameObject* c = Instantiate(a);
    EXPECT_EQ(c->GetComponent<Gun>()->muzzle.Get(), outside);
    // In the same copy a reference inside the tree does move, from a's body to c's.
    EXPECT_EQ(c->GetComponent<Gun>()->spots[0].Get(), &c->transform().Find("body")->gameObject());
}

// The name becomes part of the gtest test name, so it must be unique and made of letters and
// digits. The message is searched for inside the error text, so a case may give just a part of it.
struct BadTemplate {
    const char* name;
    const char* json;
    const char* message;  // what the error must say, file and JSON path included
};

class BadTemplateTest : public DataFileTest, public ::testing::WithParamInterface<BadTemplate> {};

TEST_P(BadTemplateTest, FailsNamingFileAndPath) {
    assets.Write("Prefab/bad.json", GetParam().json);
    // Only a DataError counts as the expected refusal; any other exception leaves the test body
    // and fails the test.
    try {
        LoadTemplatePrototype("Prefab/bad");
        FAIL() << "loaded a bad template";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// Some values are picked to get past a careless check. 4294967297 is 2^32 + 1 and would wrap to 1
// in a 32-bit int; "#-1-1-1" is as long as a "#RRGGBB" colour but has signs among its digits;
// 1e999 is valid JSON but too large for a double. The "wrongComponent" root has no name in its
// JSON, so the error shows the default "GameObject". "selfNesting" works because every case is
// written to Prefab/bad.json.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTemplateTest,
    ::testing::Values(
        BadTemplate{"syntax", R"({"name": )", "Prefab/bad.json: /name: not valid JSON"},
        BadTemplate{"hugeNumber", R"({"name": -1e999})", "Prefab/bad.json: /name: number out of range"},
        BadTemplate{"hugeField", R"({"components": [{"type": "Part"}, {"type": "Gun", "speed": 1e999}]})",
                    "Prefab/bad.json: /components/1/speed: number out of range"},
        BadTemplate{"unknownType", R"({"components": [{"type": "Nope"}]})",
                    "Prefab/bad.json: /components/0/type: unknown component type \"Nope\""},
        BadTemplate{"unknownField", R"({"components": [{"type": "Gun", "sped": 1}]})",
                    "Prefab/bad.json: /components/0/sped: Gun has no field \"sped\""},
        BadTemplate{"wrongType", R"({"components": [{"type": "Gun", "counts": [1, "x"]}]})",
                    "/components/0/counts/1: expected a whole number"},
        BadTemplate{"unknownMember", R"({"colour": 1})", "Prefab/bad.json: /colour: unknown member"},
        BadTemplate{"danglingRef", R"({"components": [{"type": "Gun", "muzzle": {"ref": "nowhere"}}]})",
                    "/components/0/muzzle: no object at \"nowhere\""},
        BadTemplate{"wrongComponent", R"({"components": [{"type": "Gun", "part": {"ref": ""}}]})",
                    "/components/0/part: object \"GameObject\" has no component"},
        BadTemplate{"outOfRange", R"({"components": [{"type": "Gun", "counts": [4294967297]}]})",
                    "/components/0/counts/0: whole number out of range"},
        BadTemplate{"badColour", R"({"components": [{"type": "Gun", "tint": "#-1-1-1"}]})",
                    "/components/0/tint: expected a colour"},
        BadTemplate{"badEnum", R"({"components": [{"type": "Gun", "mode": "Sleepy"}]})",
                    "/components/0/mode: unknown value \"Sleepy\""},
        BadTemplate{"missingNested", R"({"children": [{"template": "Prefab/none"}]})",
                    "/children/0/template: resource \"Prefab/none\" not found"},
        BadTemplate{"escapingAsset", R"({"components": [{"type": "Gun", "shot": "../../etc/passwd"}]})",
                    "leaves the assets folder"},
        BadTemplate{"absoluteAsset", R"({"components": [{"type": "Gun", "shot": "/etc/passwd"}]})",
                    "must be relative"},
        BadTemplate{"selfNesting", R"({"children": [{"template": "Prefab/bad"}]})", "contains itself"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each field's type bounds what it takes: the ends fit, one past them is refused, not wrapped.
TEST_F(DataFileTest, WholeNumbersFitTheirFieldOrAreRefused) {
    struct Case {
        const char* field;
        const char* value;
        bool fits;
    };
    // Wrapping would turn 128 into -128 in tiny and 65536 into 0 in port. 9223372036854775808 is
    // one past a signed 64-bit number yet fits an unsigned one, so big must refuse it while huge
    // takes values up to 18446744073709551615. Write values just as std::to_string prints them,
    // because the result is compared as text.
    const Case cases[] = {
        {"tiny", "-128", true},
        {"tiny", "127", true},
        {"tiny", "-129", false},
        {"tiny", "128", false},
        {"port", "0", true},
        {"port", "65535", true},
        {"port", "-1", false},
        {"port", "65536", false},
        {"big", "-9223372036854775808", true},
        {"big", "9223372036854775807", true},
        {"big", "9223372036854775808", false},
        {"huge", "18446744073709551615", true},
        {"huge", "-1", false},
        {"mode", "1", true},
        {"mode", "1.5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        // The first row gives {"components": [{"type": "Widths", "tiny": -128}]}.
        assets.Write("Prefab/widths.json", std::string(R"({"components": [{"type": "Widths", ")") + c.field +
                                               "\": " + c.value + "}]}");
        // All rows share one path, so the cache is emptied to keep an earlier row's prototype from
        // being returned.
        Resources::ClearCache();
        try {
            const Widths* w = LoadTemplatePrototype("Prefab/widths").GetComponent<Widths>();
            ASSERT_NE(w, nullptr);
            // Getting here means the load did not throw, which is right only for a value that
            // fits; the catch block checks the opposite.
            EXPECT_TRUE(c.fits);
            const std::string field = c.field;
            const std::string read = field == "tiny"   ? std::to_string(w->tiny)
                                     : field == "port" ? std::to_string(w->port)
                                     : field == "big"  ? std::to_string(w->big)
                                     : field == "huge" ? std::to_string(w->huge)
                                                       : std::to_string(static_cast<int>(w->mode));
            // Comparing text avoids converting signed and unsigned 64-bit values to a common type,
            // which could hide a wrong sign.
            EXPECT_EQ(read, c.value);
        } catch (const DataError& e) {
            EXPECT_FALSE(c.fits) << e.what();
            const bool named = std::string(e.what()).find("out of range") != std::string::npos ||
                               std::string(e.what()).find("expected an enumeration value") != std::string::npos;
            EXPECT_TRUE(named) << e.what();
        }
    }
}

TEST_F(DataFileTest, ResourcePathsStayInsideTheAssetsFolder) {
    // Lands beside the assets folder, not in it. The file really exists, so a path that slipped
    // through would be read and no exception would come.
    assets.Write("../outside-secret.txt", "secret");
    using namespace std::string_view_literals;
    // A NUL would cut the name the system sees: "Prefab/gun.json\0.png" opened the gun.
    for (std::string_view path : {"../outside-secret"sv, "/etc/hostname"sv, "Prefab/../../outside-secret"sv,
                                  "a\\b"sv, "Prefab/gun.json\0.png"sv}) {
        // The sv literals carry their length, so the NUL reaches LoadText; a plain C string would
        // end at ".json".
        EXPECT_THROW(Resources::LoadText(path), DataError) << path;
    }
    // A link inside the folder that leads out is refused too, a folder's or a file's.
    std::filesystem::create_symlink(assets.root.parent_path(), assets.root / "link");
    // Nothing in this path's text leads outside; that shows only once the link is followed.
    EXPECT_THROW(Resources::LoadText("link/outside-secret.txt"), DataError);
    std::filesystem::create_symlink(assets.root.parent_path() / "outside-secret.txt",
                                    assets.root / "leak.txt");
    EXPECT_THROW(Resources::LoadText("leak"), DataError);
    // Links that stay inside are followed.
    assets.Write("real/inside.txt", "inside");
    std::filesystem::create_symlink(assets.root / "real", assets.root / "alias");
    // A relative link target is taken from the folder that holds the link, here the assets root.
    std::filesystem::create_symlink("real/inside.txt", assets.root / "direct.txt");
    for (std::string_view path : {"real/inside"sv, "alias/inside.txt"sv, "direct"sv})
        EXPECT_EQ(Resources::LoadText(path), "inside") << path;
    // Resolve finds the file and its extension from the bare name, and DisplayName turns the
    // result back into a path relative to the assets folder.
    EXPECT_EQ(Resources::DisplayName(Resources::Resolve("real/inside")), "real/inside.txt");
    // This file lies outside the assets folder, so the test removes it itself.
    std::filesystem::remove(assets.root.parent_path() / "outside-secret.txt");
}

TEST_F(DataFileTest, EmptyRootMeansTheWorkingFolder) {
    assets.Write("game/inside.txt", "inside");
    assets.Write("secret.txt", "secret");
    // Leads from the working folder up to its parent, where secret.txt lies, so the refusal below
    // concerns leaving the folder and not a missing file.
    std::filesystem::create_symlink(assets.root, assets.root / "game" / "out");
    const std::filesystem::path previousCwd = std::filesystem::current_path();
    std::filesystem::current_path(assets.root / "game");
    Resources::SetRoot("");
    EXPECT_EQ(Resources::LoadText("inside.txt"), "inside");
    EXPECT_THROW(Resources::LoadText("out/secret.txt"), DataError);
    // The working folder belongs to the whole process, so it is put back for the tests that
    // follow.
    std::filesystem::current_path(previousCwd);
}

TEST_F(DataFileTest, AnUnreadableFolderIsNotReportedMissing) {
    // The link points to itself, so following it can never end and the system reports an error
    // other than a missing file.
    std::filesystem::create_symlink("loop", assets.root / "loop");
    std::vector<std::string> paths = {"loop/x"};
    // Permissions do not stop root, so that case runs for other users only.
    if (geteuid() != 0) {
        assets.Write("locked/x.json", "{}");
        // Without rights on the folder, the system will not even tell whether x.json is in it.
        std::filesystem::permissions(assets.root / "locked", std::filesystem::perms::none);
        paths.push_back("locked/x");
    }
    for (const std::string& path : paths) {
        try {
            Resources::LoadText(path);
            // ADD_FAILURE lets the loop go on, where FAIL would return and skip restoring the
            // permissions below.
            ADD_FAILURE() << path << " was read";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find("cannot be read"), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("not found"), std::string::npos) << e.what();
        }
    }
    // Until its owner has rights again, the folder's contents cannot be deleted.
    if (geteuid() != 0)
        std::filesystem::permissions(assets.root / "locked", std::filesystem::perms::owner_all);
}

// One object per level, `levels` deep, the innermost named "bottom".
std::string NestedObjects(int levels) {
    std::string text;
    // Starts at 1 because the innermost object is itself a level: for 2 levels the result is
    // {"children": [{"name": "bottom"}]}.
    for (int i = 1; i < levels; ++i) text += R"({"children": [)";
    text += R"({"name": "bottom"})";
    for (int i = 1; i < levels; ++i) text += "]}";
    return text;
}

TEST_F(DataFileTest, NestingIsLimited) {
    assets.Write("Prefab/deep.json", NestedObjects(MaxObjectDepth));
    EXPECT_NO_THROW(LoadTemplatePrototype("Prefab/deep"));

    struct Case {
        const char* name;
        std::string deep;   // Prefab/deep.json
        std::string outer;  // Prefab/outer.json, loaded; may nest deep
    };
    // The limit itself has just loaded, so one more level must fail. In the last case deep.json is
    // within the limit alone, but its parent in outer.json adds the level that breaks it.
    const Case cases[] = {
        {"one level too deep", "{}", NestedObjects(MaxObjectDepth + 1)},
        {"deep enough to overflow the stack", "{}", NestedObjects(31000)},
        {"too deep through a nested template", NestedObjects(MaxObjectDepth),
         R"({"children": [{"template": "Prefab/deep"}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        assets.Write("Prefab/deep.json", c.deep);
        assets.Write("Prefab/outer.json", c.outer);
        try {
            LoadTemplatePrototype("Prefab/outer");
            ADD_FAILURE() << "loaded";
        } catch (const DataError& e) {
            // Only the start of the JSON path is compared, since the fault may lie far deeper. It
            // has to name the outer file even when the depth comes from the nested one.
            EXPECT_NE(std::string(e.what()).find("Prefab/outer.json: /children/0"), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find("nested deeper than"), std::string::npos) << e.what();
        }
    }

    // A chain of files, each the root of the one before, does not deepen the tree but the reader.
    for (int i = 0; i <= MaxObjectDepth; ++i) {
        assets.Write("Prefab/chain" + std::to_string(i) + ".json",
                     R"({"template": "Prefab/chain)" + std::to_string(i + 1) + R"("})");
    }
    assets.Write("Prefab/chain" + std::to_string(MaxObjectDepth + 1) + ".json", "{}");
    // Starting at chain0 there are MaxObjectDepth + 2 files to open, starting at chain2 exactly
    // MaxObjectDepth, the most that is allowed.
    EXPECT_THROW(LoadTemplatePrototype("Prefab/chain0"), DataError);
    EXPECT_NO_THROW(LoadTemplatePrototype("Prefab/chain2"));
}

TEST_F(DataFileTest, ATemplateFieldMayNameItsOwnTemplate) {
    // A splitting shell spawns more of itself: a field names a template, it does not contain it.
    assets.Write("Prefab/split.json",
                 R"({"components": [{"type": "Gun", "shell": {"template": "Prefab/split"}}]})");
    EXPECT_EQ(LoadTemplatePrototype("Prefab/split").GetComponent<Gun>()->shell.path, "Prefab/split");
    assets.Write("Prefab/split.json",
                 R"({"components": [{"type": "Gun", "shell": {"template": "Prefab/gone"}}]})");
    // The field's template is not built into the owner, but it must exist: naming a missing one
    // fails the owner's load.
    EXPECT_THROW(LoadTemplatePrototype("Prefab/split"), DataError);
}

TEST_F(DataFileTest, LoadLogsAndReturnsNullForAMissingTemplate) {
    LogCapture log;
    // No exception reaches the caller, so the null result has to be checked; the log says which
    // template it was.
    EXPECT_EQ(Resources::Load("Prefab/missing"), nullptr);
    EXPECT_TRUE(log.Contains("Prefab/missing"));
}

TEST_F(DataFileTest, SceneReferencesCrossRoots) {
    // In a scene a reference path starts with the name of a root object. Rule comes before
    // Roulette in the file, so its reference can be resolved only after the later objects exist.
    assets.Write("Scenes/S.json", R"({"name": "S", "objects": [
        {"name": "Rule", "components": [{"type": "Gun", "muzzle": {"ref": "Roulette/slot"}}]},
        {"name": "Roulette", "children": [{"name": "slot"}]}]})");
    ASSERT_TRUE(world.LoadSceneNow("S"));
    auto* gun = GameObject::Find("Rule")->GetComponent<Gun>();
    EXPECT_EQ(gun->muzzle.Get(), GameObject::Find("Roulette/slot"));
}

}  // namespace
