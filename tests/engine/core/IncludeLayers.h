#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The README's layer tables, and a check of the sources' includes against them. A table lists the
// floors of one layer (engine/, app/) from the ground up; a folder includes only the folders on
// the floors below its own, and the tables come in the order of their layers, so that app/ may
// include engine/ but never the other way round.
namespace layers {

struct Floor {
    std::vector<std::string> Folders;  // "engine/log", "app" for the files right in app/
    int Line = 0;                      // in the README
};

struct Table {
    std::string Root;  // "engine"
    std::vector<Floor> Floors;
};

struct Tables {
    std::vector<Table> Layers;  // ground layer first
    // What in the README could not be read as a table, with its line.
    std::vector<std::string> Errors;
};

// The tables of the "## Layout" section: each fenced block whose first line starts with a folder
// inside a layer ("engine/log/ engine/json/  what they hold"). Other blocks (the list of the
// top-level folders) are left alone.
Tables ReadTables(std::string_view readme);

// Every `#include "..."` of the .h and .cpp files under `sourceRoot`/ROOT, for each of `roots`,
// held to `tables`: one line per include of a folder on the same or a higher floor or of a folder
// the tables do not list (each naming the file, the line and the two folders), per loop of
// folders, and per loop of files that spans folders. Empty when the sources keep to the tables.
std::vector<std::string> Check(const std::filesystem::path& sourceRoot, const Tables& tables,
                               const std::vector<std::string>& roots);

}  // namespace layers
