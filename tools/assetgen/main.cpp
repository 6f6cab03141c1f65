// assetgen: draws every image of the game into a folder, and optionally one contact sheet that
// lays them all out with their names.
//   assetgen --out DIR [--contact-sheet FILE] [--only NAME] [--jobs N]
//   assetgen --contact-sheet FILE
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fnmatch.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "AssetList.h"
#include "ContactSheet.h"
#include "Kit.h"

namespace art {
void addIconImage(Catalogue& out);  // Icon.cpp: the desktop icon, not a game file
void addWebIcons(Catalogue& out);   // WebIcons.cpp: the browser build's app icons, from the desktop icon
}

namespace {

void usage() {
    std::puts("usage: assetgen --out DIR [--contact-sheet FILE] [--only NAMES] [--jobs N]\n"
              "       assetgen --contact-sheet FILE\n"
              "Draws every image of the game as PNG files into DIR. --only takes a comma-separated\n"
              "list of file names or shell patterns and draws just those.");
}

bool makeDirs(const std::string& path) {
    std::string partial;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (!partial.empty()) {
                struct stat st;
                if (stat(partial.c_str(), &st) != 0 && mkdir(partial.c_str(), 0755) != 0) return false;
            }
        }
        if (i < path.size()) partial += path[i];
    }
    return true;
}

// Writes beside the target and renames, so a half-written file never stands under the real name.
bool writePng(cairo_surface_t* s, const std::string& path) {
    std::string tmp = path + ".tmp";
    if (cairo_surface_write_to_png(s, tmp.c_str()) != CAIRO_STATUS_SUCCESS) return false;
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, sheetFile, only;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& dst) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "assetgen: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            dst = argv[++i];
        };
        if (a == "--out") {
            value(outDir);
        } else if (a == "--contact-sheet") {
            value(sheetFile);
        } else if (a == "--only") {
            value(only);
        } else if (a == "--jobs") {
            std::string n;
            value(n);
            jobs = static_cast<unsigned>(std::max(1, std::atoi(n.c_str())));
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "assetgen: unknown argument %s\n", a.c_str());
            usage();
            return 2;
        }
    }
    if (outDir.empty() && sheetFile.empty()) {
        usage();
        return 2;
    }

    art::Catalogue catalogue = art::buildCatalogue();
    art::addIconImage(catalogue);
    art::addWebIcons(catalogue);

    // Every image the game loads must be drawn, once.
    std::set<std::string> drawn;
    for (const art::Image& img : catalogue) {
        if (!drawn.insert(img.name).second) {
            std::fprintf(stderr, "assetgen: %s is drawn twice\n", img.name.c_str());
            return 1;
        }
        if (img.width <= 0 || img.height <= 0) {
            std::fprintf(stderr, "assetgen: %s has no size\n", img.name.c_str());
            return 1;
        }
    }
    int missing = 0;
    for (const std::string& f : requiredAssetFiles()) {
        if (f.size() > 4 && f.compare(f.size() - 4, 4, ".png") == 0 && !drawn.count(f)) {
            std::fprintf(stderr, "assetgen: no drawing for %s\n", f.c_str());
            ++missing;
        }
    }
    if (missing) return 1;

    if (!only.empty()) {
        art::Catalogue picked;
        // a comma-separated list of names or shell patterns ("car_*.png,tire_2?.png")
        std::vector<std::string> patterns;
        for (size_t start = 0; start <= only.size();) {
            size_t comma = only.find(',', start);
            if (comma == std::string::npos) comma = only.size();
            if (comma > start) patterns.push_back(only.substr(start, comma - start));
            start = comma + 1;
        }
        for (const art::Image& img : catalogue)
            for (const std::string& pat : patterns)
                if (fnmatch(pat.c_str(), img.name.c_str(), 0) == 0) {
                    picked.push_back(img);
                    break;
                }
        if (picked.empty()) {
            std::fprintf(stderr, "assetgen: no image named %s\n", only.c_str());
            return 2;
        }
        catalogue = picked;
    }
    if (!outDir.empty() && !makeDirs(outDir)) {
        std::fprintf(stderr, "assetgen: cannot create %s\n", outDir.c_str());
        return 1;
    }

    auto t0 = std::chrono::steady_clock::now();
    const bool keep = !sheetFile.empty();
    std::vector<cairo_surface_t*> surfaces(catalogue.size(), nullptr);
    std::atomic<size_t> nextIndex{0};
    std::atomic<int> failures{0};
    auto worker = [&]() {
        for (size_t i = nextIndex++; i < catalogue.size(); i = nextIndex++) {
            cairo_surface_t* s = art::render(catalogue[i]);
            if (!outDir.empty() && !writePng(s, outDir + "/" + catalogue[i].name)) {
                std::fprintf(stderr, "assetgen: cannot write %s/%s\n", outDir.c_str(), catalogue[i].name.c_str());
                ++failures;
            }
            if (keep)
                surfaces[i] = s;
            else
                cairo_surface_destroy(s);
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::min<size_t>(jobs, catalogue.size()); ++t) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();

    if (keep) {
        if (!art::writeContactSheet(catalogue, surfaces, sheetFile)) {
            std::fprintf(stderr, "assetgen: cannot write the contact sheet %s\n", sheetFile.c_str());
            ++failures;
        }
        for (cairo_surface_t* s : surfaces) cairo_surface_destroy(s);
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("assetgen: %zu images in %.2f s\n", catalogue.size(), secs);
    return failures ? 1 : 0;
}
