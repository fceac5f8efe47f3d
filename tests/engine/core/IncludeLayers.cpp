/*
 * Checks the includes of a source tree against the layer tables in a README. ReadTables finds the
 * fenced tables of the Layout section and turns their rows into floors of folders. Check numbers
 * those floors from the ground up, collects the quoted includes of the sources and reports those
 * between folders that do not lead to a lower floor, as well as unlisted folders and loops.
 * Problems are gathered as text instead of stopping the work, with the errors from reading the
 * tables first, so one run shows them together.
 */
#include "IncludeLayers.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace layers {
namespace {

namespace fs = std::filesystem;

// Drops the carriage return of Windows line ends, which would otherwise stay at the end of each
// line and spoil the comparison with a heading.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Strips spaces and tabs at both ends; a blank line gives an empty string. For "  a b " the first
// hit is 2 and the last 4, so 4 - 2 + 1 = 3 characters are kept.
std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// "engine/audio" gives "engine"; a name without a slash is returned whole, as substr takes npos to
// mean the rest.
std::string RootOf(const std::string& folder) { return folder.substr(0, folder.find('/')); }

std::string Where(int line) { return "README.md:" + std::to_string(line); }

// One fenced block of the Layout section: a table when its first word is a folder inside a layer.
void ReadBlock(const std::vector<std::pair<int, std::string>>& block, Tables& out) {
    // Blank lines are dropped, but each remaining line keeps its README line number for the
    // messages.
    std::vector<std::pair<int, std::string>> lines;
    for (const auto& [number, text] : block)
        if (!Trimmed(text).empty()) lines.emplace_back(number, text);
    if (lines.empty()) return;
    const std::string first = Trimmed(lines.front().second).substr(0, Trimmed(lines.front().second).find(' '));
    // "engine/audio/" has two slashes and starts a table, while "engine/" has one. Such a block,
    // like a block of commands, is passed over without an error.
    if (first.back() != '/' || std::count(first.begin(), first.end(), '/') < 2) return;

    Table table{RootOf(first), {}};
    // The first group takes words parted by single spaces, so it ends at the first run of two or
    // more. In "engine/net/ engine/task/  requests" it holds the two folders.
    static const std::regex FLOOR(R"(^(\S+(?: \S+)*) {2,}\S.*$)");
    for (const auto& [number, text] : lines) {
        std::smatch m;
        if (!std::regex_match(text, m, FLOOR)) {
            out.Errors.push_back(Where(number) + ": a floor is its folders, then two spaces, then what they hold");
            continue;
        }
        Floor floor{{}, number};
        std::istringstream words(m[1].str());
        for (std::string word; words >> word;) {
            // A word has to end in a slash and be the table's root or lie below it. A wrong one is
            // reported and skipped, and the other folders of the row still count.
            if (word.back() != '/' || (word != table.Root + "/" && word.rfind(table.Root + "/", 0) != 0)) {
                out.Errors.push_back(Where(number) + ": '" + word + "' is not a folder of " + table.Root + "/");
                continue;
            }
            // The closing slash goes, so that the name equals what FolderOfFile gives for a source
            // file.
            floor.Folders.push_back(word.substr(0, word.size() - 1));
        }
        table.Floors.push_back(std::move(floor));
    }
    out.Layers.push_back(std::move(table));
}

// An include as written, where it is and the file it names (relative to the source root).
struct Include {
    std::string File;
    int Line = 0;
    std::string Target;
};

// "engine/net/Http.h" gives "engine/net", and a file directly in the source root gives an empty
// name.
std::string FolderOfFile(const std::string& file) {
    const auto slash = file.rfind('/');
    return slash == std::string::npos ? "" : file.substr(0, slash);
}

std::string Describe(const Include& include) { return include.File + ":" + std::to_string(include.Line); }

// The loops of a graph whose edges each carry the include that made them: for every strongly
// connected part that `spans` (more than one node, or nodes of several folders), one loop
// through it, as its includes.
using Graph = std::map<std::string, std::map<std::string, Include>>;

// Works in two stages: the first splits the graph into strongly connected parts, the second walks
// each part that was kept to find one loop to show. A part with several separate loops therefore
// yields one of them, and the others appear once that is gone.
std::vector<std::vector<Include>> Loops(const Graph& graph, const std::function<bool(const std::set<std::string>&)>& spans) {
    // Tarjan's strongly connected components; the graphs are small enough for recursion.
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::set<std::string>> parts;
    int counter = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& node) {
        // The index is the order of discovery; low is the smallest index known to be reachable
        // through nodes still on the stack.
        index[node] = low[node] = counter++;
        stack.push_back(node);
        onStack.insert(node);
        if (auto it = graph.find(node); it != graph.end())
            for (const auto& [next, include] : it->second) {
                if (!index.contains(next)) {
                    visit(next);
                    low[node] = std::min(low[node], low[next]);
                } else if (onStack.contains(next)) {
                    // A node that has left the stack belongs to a finished part, from which no way
                    // leads back here, so it must not lower the value.
                    low[node] = std::min(low[node], index[next]);
                }
            }
        // Some earlier node can be reached from here, so this one stays on the stack until that
        // node closes the part.
        if (low[node] != index[node]) return;
        std::set<std::string> part;
        // What lies above the node on the stack, together with the node itself, is the whole part.
        for (;;) {
            const std::string top = stack.back();
            stack.pop_back();
            onStack.erase(top);
            part.insert(top);
            if (top == node) break;
        }
        // A part of one node is left out, so a file that includes itself is not reported.
        if (part.size() > 1 && spans(part)) parts.push_back(std::move(part));
    };
    for (const auto& [node, edges] : graph)
        if (!index.contains(node)) visit(node);

    std::vector<std::vector<Include>> loops;
    for (const auto& part : parts) {
        // The shortest way from the part's first node back to itself.
        const std::string start = *part.begin();
        // Remembers from where each node was first reached and also serves as the set of visited
        // nodes. Since the search goes breadth first, the first way back to the start is a
        // shortest one.
        std::map<std::string, std::string> cameFrom;
        std::deque<std::string> queue{start};
        std::string last;
        while (!queue.empty() && last.empty()) {
            const std::string node = queue.front();
            queue.pop_front();
            for (const auto& [next, include] : graph.at(node)) {
                if (!part.contains(next)) continue;
                if (next == start) {
                    last = node;
                    break;
                }
                if (cameFrom.emplace(next, node).second) queue.push_back(next);
            }
        }
        // Collected backwards from the closing include and then reversed. For a -> b -> c -> a the
        // last node is c, which gives c -> a, b -> c, a -> b, and after reversing the loop starts
        // at a.
        std::vector<Include> loop{graph.at(last).at(start)};
        for (std::string node = last; node != start; node = cameFrom.at(node)) loop.push_back(graph.at(cameFrom.at(node)).at(node));
        std::reverse(loop.begin(), loop.end());
        loops.push_back(std::move(loop));
    }
    return loops;
}

}  // namespace

Tables ReadTables(std::string_view readme) {
    Tables out;
    const auto lines = Lines(readme);
    bool inLayout = false;
    bool inFence = false;
    std::vector<std::pair<int, std::string>> block;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Headings inside a fence do not count. A "### " line does not match either, so
        // subsections stay within the Layout section.
        if (!inFence && line.rfind("## ", 0) == 0) {
            inLayout = Trimmed(line) == "## Layout";
            continue;
        }
        if (!inLayout) continue;
        if (line.rfind("```", 0) == 0) {
            // A block is read when its fence closes; at an opening fence there is nothing
            // collected yet.
            if (inFence) ReadBlock(block, out);
            block.clear();
            inFence = !inFence;
            continue;
        }
        if (inFence) block.emplace_back(static_cast<int>(i + 1), line);
    }
    if (out.Layers.empty()) out.Errors.push_back("README.md: no layer table in its \"## Layout\" section");
    return out;
}

// Expects the roots as folder names relative to the source root. An empty result means that
// nothing was found to complain about.
std::vector<std::string> Check(const fs::path& sourceRoot, const Tables& tables, const std::vector<std::string>& roots) {
    std::vector<std::string> findings = tables.Errors;

    // Floors are numbered across the layers, ground layer first.
    std::map<std::string, int> floorOf;
    int floors = 0;
    for (const auto& table : tables.Layers)
        for (const auto& floor : table.Floors) {
            for (const auto& folder : floor.Folders) {
                // emplace keeps the first entry, so a folder listed twice stays on the lower of
                // its floors.
                if (!floorOf.emplace(folder, floors).second)
                    findings.push_back(Where(floor.Line) + ": " + folder + " is listed twice");
                // Folders of a layer that is not among the roots to scan may be missing on disk.
                const bool checked = std::find(roots.begin(), roots.end(), RootOf(folder)) != roots.end();
                if (checked && !fs::is_directory(sourceRoot / folder))
                    findings.push_back(Where(floor.Line) + ": " + folder + " is listed, but there is no such folder");
            }
            // Raised once per row, so folders of one row share a number. With three rows in the
            // first table and two in the second, the floors are 0 to 2 and 3 to 4.
            ++floors;
        }

    std::vector<std::string> files;
    for (const auto& root : roots) {
        std::error_code error;
        // The error_code forms do not throw on file system errors, so a missing or unreadable root
        // becomes a finding and the other roots are still read.
        for (fs::recursive_directory_iterator it(sourceRoot / root, error), end; !error && it != end; it.increment(error)) {
            const auto extension = it->path().extension();
            if (it->is_regular_file() && (extension == ".h" || extension == ".cpp"))
                files.push_back(fs::relative(it->path(), sourceRoot).generic_string());
        }
        if (error) findings.push_back(root + ": cannot be read: " + error.message());
    }
    // Directory iteration has no fixed order; sorting keeps the findings, and the include shown
    // for a loop, the same from run to run.
    std::sort(files.begin(), files.end());

    std::set<std::string> layerRoots;
    for (const auto& table : tables.Layers) layerRoots.insert(table.Root);

    // Matches quoted includes at the start of a line, so those in angle brackets or behind a
    // comment sign are passed over. The raw string needs a delimiter of its own because the
    // pattern contains a closing bracket followed by a quote.
    static const std::regex INCLUDE(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> includes;
    std::set<std::string> folders;
    for (const auto& file : files) {
        folders.insert(FolderOfFile(file));
        std::ifstream in(sourceRoot / file);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            std::smatch m;
            if (!std::regex_search(line, m, INCLUDE)) continue;
            const std::string written = m[1].str();
            // A path from the source root, or one beside the file; anything else is a library's.
            std::string target;
            // A path into a layer counts even if no such file exists, so a wrong include is still
            // checked. Normalising is done on the text alone: "../net/Http.h" written in
            // engine/audio becomes "engine/net/Http.h".
            if (layerRoots.contains(RootOf(FolderOfFile(written))) || fs::exists(sourceRoot / written))
                target = fs::path(written).lexically_normal().generic_string();
            else if (fs::exists(sourceRoot / FolderOfFile(file) / written))
                target = (fs::path(FolderOfFile(file)) / written).lexically_normal().generic_string();
            else
                continue;
            includes.push_back({file, number, target});
        }
    }

    for (const auto& folder : folders)
        if (!floorOf.contains(folder)) findings.push_back(folder + ": holds sources, but the layer tables do not list it");

    Graph folderGraph, fileGraph;
    for (const auto& include : includes) {
        const std::string from = FolderOfFile(include.File);
        const std::string to = FolderOfFile(include.Target);
        // emplace keeps the first include for each pair, which is the one a loop will name.
        // Includes within one folder enter this graph but skip the floor checks.
        fileGraph[include.File].emplace(include.Target, include);
        if (from == to) continue;
        folderGraph[from].emplace(to, include);
        folderGraph[to];
        const auto toFloor = floorOf.find(to);
        const auto fromFloor = floorOf.find(from);
        // An including folder that is not listed was already reported once above, so its includes
        // are not compared by floor.
        if (toFloor == floorOf.end())
            findings.push_back(Describe(include) + ": " + from + " includes " + to + ", which the layer tables do not list");
        else if (fromFloor != floorOf.end() && toFloor->second == fromFloor->second)
            findings.push_back(Describe(include) + ": " + from + " includes " + to + ", on its own floor");
        else if (fromFloor != floorOf.end() && toFloor->second > fromFloor->second)
            findings.push_back(Describe(include) + ": " + from + " includes " + to + ", on a floor above its own");
    }
    // Gives included files a node of their own. Adding to a std::map while walking it is allowed,
    // as insertion leaves its iterators and references valid.
    for (auto& [file, edges] : fileGraph)
        for (auto& [target, include] : edges) fileGraph[target];

    // Writes the names round the loop, then where each include stands, as in "a -> b -> a
    // (a/x.h:3, b/y.h:5)".
    const auto spell = [](const std::vector<Include>& loop, auto name) {
        std::string text = name(loop.front().File);
        for (const auto& include : loop) text += " -> " + name(include.Target);
        text += " (";
        for (std::size_t i = 0; i < loop.size(); ++i) text += (i ? ", " : "") + Describe(loop[i]);
        return text + ")";
    };
    for (const auto& loop : Loops(folderGraph, [](const auto&) { return true; }))
        findings.push_back("a loop of folders: " + spell(loop, FolderOfFile));
    // Files of one folder may include each other in a circle; a part is reported when its files
    // come from at least two folders.
    const auto acrossFolders = [](const std::set<std::string>& part) {
        std::set<std::string> partFolders;
        for (const auto& file : part) partFolders.insert(FolderOfFile(file));
        return partFolders.size() > 1;
    };
    for (const auto& loop : Loops(fileGraph, acrossFolders))
        findings.push_back("a loop of includes across folders: " + spell(loop, [](const std::string& f) { return f; }));
    return findings;
}

}  // namespace layers
