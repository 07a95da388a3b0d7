// Writes the data asset from the difficulty plan, or checks an asset.
//   levels [--plan FILE] [--out FILE]   build, check, write
//   levels --check FILE                 check an existing asset
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "levels/LevelBuilder.h"
#include "levels/LevelChecker.h"

#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

int Usage() {
    std::fputs("usage: levels [--plan FILE] [--out FILE] | --check FILE\n", stderr);
    return 2;
}

// Turns the problem list into the exit status: an empty list prints nothing and gives 0, otherwise
// each line and then the count go to stderr and the result is 1.
int Report(const std::vector<std::string>& problems) {
    for (const std::string& line : problems) std::fprintf(stderr, "%s\n", line.c_str());
    if (!problems.empty()) std::fprintf(stderr, "%zu problems\n", problems.size());
    return problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zantrope;
    std::string plan = ZAN_LEVELS_PLAN;
    std::string out = ZAN_LEVELS_ASSET;
    std::string check;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option takes a value, so an option in last place is a usage error (status 2). This
        // test also keeps the argv[++i] reads below in range.
        if (i + 1 >= argc) return Usage();
        if (arg == "--plan")
            plan = argv[++i];
        else if (arg == "--out")
            out = argv[++i];
        else if (arg == "--check")
            check = argv[++i];
        else
            return Usage();
    }
    try {
        // A check takes precedence over --plan and --out and returns before anything is built or
        // written. An empty file name counts as no check at all.
        if (!check.empty()) {
            std::ifstream in(check);
            if (!in) throw engine::DataError(fmt::format("{}: cannot read", check));
            std::stringstream text;
            text << in.rdbuf();
            return Report(levels::CheckTables(
                DateManager::FromJson(engine::Resources::ParseJson(text.str(), check), check)));
        }
        const DateManager tables = levels::BuildTablesFromFile(plan);
        // A plan that builds faulty tables writes nothing.
        if (const int status = Report(levels::CheckTables(tables)); status != 0) return status;
        // Binary mode keeps line endings the same on every platform. A failed open isn't tested
        // here, because it leaves the stream in a failed state that the flush below reports.
        std::ofstream file(out, std::ios::binary);
        file << tables.ToText();
        // Flushing pushes buffered text out now, so a write error is seen before success is
        // printed.
        if (!file.flush()) throw engine::DataError(fmt::format("{}: cannot write", out));
        std::printf("wrote %s: %zu levels, %zu special levels, %zu challenges\n", out.c_str(),
                    tables.stagetables.size(), tables.specialstables.size(),
                    tables.specailmodeconfigs.size());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
