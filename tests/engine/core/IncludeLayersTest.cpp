/*
 * Checks the layer-table reader and the include check on small source trees planted in a temporary
 * folder against a fixture README, then on the project's own sources against the real one. README
 * text goes through ReadTables into tables, and these go with a root folder into Check, whose
 * findings are compared as whole lists, so a missing, extra or reordered finding fails a case. The
 * expected texts carry line numbers, which ties them to the exact layout of the fixture and the
 * planted files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "IncludeLayers.h"

namespace fs = std::filesystem;

namespace {

// The layers whose sources are held to the README's tables.
const std::vector<std::string> CHECKED_ROOTS = {"engine", "app"};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

// A source tree of its own in a temporary folder.
class Tree {
public:
    // Picks a name only; the folder itself appears with the first Write. The random number makes a
    // clash between test programs running at the same time unlikely.
    Tree() : _root(fs::temp_directory_path() / ("zavikom-layers-" + std::to_string(std::random_device()()))) {}
    ~Tree() {
        std::error_code ignored;
        fs::remove_all(_root, ignored);
    }
    // Makes the parent folders first, since ofstream creates none. An existing file is replaced,
    // and the temporary stream closes at the end of the statement, so the text is written out
    // before Check reads it.
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((_root / path).parent_path());
        std::ofstream(_root / path) << text;
    }
    const fs::path& Root() const { return _root; }

private:
    fs::path _root;
};

const char* const FIXTURE_README = R"(# A project

## Layout

```
engine/   the runtime
app/      the app
```

```
engine/base/  the ground
engine/left/ engine/right/  two folders side by side
engine/top/   the top
```

```
app/screens/  screens
app/          main.cpp
```

## Elsewhere

```
engine/elsewhere/  not a table: outside the Layout section
```
)";

}  // namespace

TEST(IncludeLayersTest, ReadsTheFloorsOfEachLayerFromTheLayoutSection) {
    const auto tables = layers::ReadTables(FIXTURE_README);
    EXPECT_TRUE(tables.Errors.empty()) << Joined(tables.Errors);
    ASSERT_EQ(tables.Layers.size(), 2u);
    EXPECT_EQ(tables.Layers[0].Root, "engine");
    ASSERT_EQ(tables.Layers[0].Floors.size(), 3u);
    EXPECT_EQ(tables.Layers[0].Floors[1].Folders, (std::vector<std::string>{"engine/left", "engine/right"}));
    EXPECT_EQ(tables.Layers[0].Floors[1].Line, 12);
    EXPECT_EQ(tables.Layers[1].Floors[1].Folders, (std::vector<std::string>{"app"}));

    const auto broken = layers::ReadTables("## Layout\n\n```\nengine/base/ the ground\nengine/top/ app/x/  mixed\n```\n");
    EXPECT_EQ(broken.Errors, (std::vector<std::string>{
                                 "README.md:4: a floor is its folders, then two spaces, then what they hold",
                                 "README.md:5: 'app/x/' is not a folder of engine/",
                             }));
}

// Each case plants a few files over a tree that keeps to the fixture's tables, and names every
// finding it must bring, in the order the check gives them.
TEST(IncludeLayersTest, FindsEveryIncludeThatGoesAgainstTheTables) {
    struct Case {
        const char* Name;
        std::map<std::string, std::string> Files;
        std::vector<std::string> Expected;
    };
    // Top.cpp includes Left.h, which includes Base.h, so once base includes top there is also the
    // longer loop base, top, left, base; the list expects just the two-folder one. In the last
    // case nothing includes Other.h, so no loop of files spans folders even though the folders
    // themselves form one.
    const std::vector<Case> cases = {
        {"clean: down a floor, across layers downwards, and a loop inside one folder", {}, {}},
        {"an include of a higher floor",
         {{"engine/right/Up.h", "#pragma once\n\n#include \"engine/top/Top.h\"\n"}},
         {"engine/right/Up.h:3: engine/right includes engine/top, on a floor above its own"}},
        {"an include of a folder on the same floor",
         {{"engine/left/Side.cpp", "#include \"engine/right/Right.h\"\n"}},
         {"engine/left/Side.cpp:1: engine/left includes engine/right, on its own floor"}},
        {"the engine includes the app",
         {{"engine/top/App.cpp", "#include \"app/screens/Screen.h\"\n"}},
         {"engine/top/App.cpp:1: engine/top includes app/screens, on a floor above its own",
          "a loop of folders: app/screens -> engine/top -> app/screens (app/screens/Screen.h:2, engine/top/App.cpp:1)"}},
        {"an include of a folder the tables do not list, and sources in it",
         {{"engine/top/New.cpp", "#include \"engine/extra/Extra.h\"\n"}, {"engine/extra/Extra.h", "#pragma once\n"}},
         {"engine/extra: holds sources, but the layer tables do not list it",
          "engine/top/New.cpp:1: engine/top includes engine/extra, which the layer tables do not list"}},
        {"two folders that include each other, file by file",
         {{"engine/base/Base.h", "#pragma once\n#include \"engine/top/Top.h\"\n"}},
         {"engine/base/Base.h:2: engine/base includes engine/top, on a floor above its own",
          "a loop of folders: engine/base -> engine/top -> engine/base (engine/base/Base.h:2, engine/top/Top.h:2)",
          "a loop of includes across folders: engine/base/Base.h -> engine/top/Top.h -> engine/base/Base.h "
          "(engine/base/Base.h:2, engine/top/Top.h:2)"}},
        {"a loop of folders that no loop of files makes",
         {{"engine/base/Other.h", "#pragma once\n#include \"engine/left/Left.h\"\n"},
          {"engine/left/Left.h", "#pragma once\n#include \"engine/base/Base.h\"\n#include \"engine/top/Top.h\"\n"}},
         {"engine/base/Other.h:2: engine/base includes engine/left, on a floor above its own",
          "engine/left/Left.h:3: engine/left includes engine/top, on a floor above its own",
          "a loop of folders: engine/base -> engine/left -> engine/base (engine/base/Other.h:2, engine/left/Left.h:2)"}},
    };
    for (const auto& c : cases) {
        Tree tree;
        // Base.h and Helper.h include each other, one by bare name and one by full path: a loop
        // within one folder, which must bring no finding.
        tree.Write("engine/base/Base.h", "#pragma once\n#include <vector>\n#include \"Helper.h\"\n");
        tree.Write("engine/base/Helper.h", "#pragma once\n#include \"engine/base/Base.h\"\n");
        tree.Write("engine/left/Left.h", "#pragma once\n#include \"engine/base/Base.h\"\n");
        tree.Write("engine/right/Right.h", "#pragma once\n#include \"engine/base/Helper.h\"\n");
        tree.Write("engine/top/Top.h", "#pragma once\n#include \"engine/base/Base.h\"\n");
        tree.Write("engine/top/Top.cpp", "#include \"engine/top/Top.h\"\n#include \"engine/left/Left.h\"\n");
        tree.Write("app/screens/Screen.h", "#pragma once\n#include \"engine/top/Top.h\"\n");
        tree.Write("app/main.cpp", "#include \"app/screens/Screen.h\"\n#include \"engine/right/Right.h\"\n");
        // Goes after the common files so that a case can replace one: the case of two folders that
        // include each other rewrites Base.h, which drops its include of Helper.h.
        for (const auto& [path, text] : c.Files) tree.Write(path, text);

        const auto findings = layers::Check(tree.Root(), layers::ReadTables(FIXTURE_README), {"engine", "app"});
        EXPECT_EQ(findings, c.Expected) << c.Name << ":\n" << Joined(findings);
    }
}

TEST(IncludeLayersTest, AListedFolderMustBeThere) {
    Tree tree;
    tree.Write("engine/base/Base.h", "#pragma once\n");
    // Only engine is passed as a root, so the equally absent app folders bring nothing. The left
    // and right folders share a floor and still get a finding each.
    const auto findings = layers::Check(tree.Root(), layers::ReadTables(FIXTURE_README), {"engine"});
    EXPECT_EQ(findings, (std::vector<std::string>{
                            "README.md:12: engine/left is listed, but there is no such folder",
                            "README.md:12: engine/right is listed, but there is no such folder",
                            "README.md:13: engine/top is listed, but there is no such folder",
                        }));
}

TEST(IncludeLayersTest, TheSourcesKeepToTheReadmesTables) {
    const fs::path root = ZAVIKOM_SOURCE_DIR;
    const auto tables = layers::ReadTables(ReadFile(root / "README.md"));
    ASSERT_EQ(tables.Layers.size(), 2u) << Joined(tables.Errors);
    EXPECT_EQ(tables.Layers[0].Root, "engine");
    EXPECT_EQ(tables.Layers[1].Root, "app");
    const auto findings = layers::Check(root, tables, CHECKED_ROOTS);
    EXPECT_TRUE(findings.empty()) << Joined(findings);
}
