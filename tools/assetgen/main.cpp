// assetgen: draws every image of the game into a folder, and optionally one contact sheet that
// lays them all out with their names.
//   assetgen --out DIR [--copy SOURCE=NAME ...] [--contact-sheet FILE] [--only NAME] [--jobs N]
//   assetgen --contact-sheet FILE
// With --out it also copies the given files (the fonts) there and writes DIR/manifest.txt: the
// size and CRC-32 of every game file in DIR, which the game checks at start-up.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fnmatch.h>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "AssetList.h"
#include "ContactSheet.h"
#include "Kit.h"
#include "engine/base/SideFile.h"
#include "proj.linux/ResourceManifest.h"

namespace art {
void addIconImage(Catalogue& out);  // Icon.cpp: the desktop icon, not a game file
void addWebIcons(Catalogue& out);   // WebIcons.cpp: the browser build's app icons, from the desktop icon
}

namespace {

void usage() {
    std::puts("usage: assetgen --out DIR [--copy SOURCE=NAME ...] [--contact-sheet FILE] [--only NAMES] [--jobs N]\n"
              "       assetgen --contact-sheet FILE\n"
              "       assetgen --list-item-images\n"
              "Draws every image of the game as PNG files into DIR, copies each SOURCE file to\n"
              "DIR/NAME and lists every game file with its size and checksum in DIR/manifest.txt.\n"
              "--only takes a comma-separated list of file names or shell patterns and draws just those.\n"
              "--list-item-images prints the images of each vehicle and terrain, one a line:\n"
              "KIND ID ROLE FILE (vehicle 1 photo car_1.png), and draws nothing.\n"
              "--help prints this text, --version the version.");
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

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Encoded in memory, then written through a fresh temporary file and renamed, so a half-written
// file never stands under the real name and a full disk is an error.
bool writePng(cairo_surface_t* s, const std::string& path, std::string& why) {
    std::string bytes;
    if (cairo_surface_write_to_png_stream(s, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS) {
        why = "cannot encode it";
        return false;
    }
    return engine::writeSideFile(path, bytes.data(), bytes.size(), why);
}

bool copyFile(const std::string& source, const std::string& target, std::string& why) {
    std::ifstream in(source, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad() || bytes.empty()) {
        why = "cannot read " + source;
        return false;
    }
    const size_t slash = target.rfind('/');
    if (slash != std::string::npos && !makeDirs(target.substr(0, slash))) {
        why = "cannot create its folder";
        return false;
    }
    return engine::writeSideFile(target, bytes.data(), bytes.size(), why);
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, sheetFile, only;
    std::vector<std::pair<std::string, std::string>> copies;  // source, name in the output folder
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& dst) {
            // "--out --help" is a forgotten value, never a folder named "--help".
            if (i + 1 >= argc || argv[i + 1][0] == '-') {
                std::fprintf(stderr, "assetgen: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            dst = argv[++i];
        };
        if (a == "--out") {
            value(outDir);
        } else if (a == "--contact-sheet") {
            value(sheetFile);
        } else if (a == "--copy") {
            std::string spec;
            value(spec);
            const size_t eq = spec.rfind('=');
            if (eq == std::string::npos || eq == 0 || eq + 1 == spec.size()) {
                std::fprintf(stderr, "assetgen: --copy wants SOURCE=NAME, not %s\n", spec.c_str());
                return 2;
            }
            copies.emplace_back(spec.substr(0, eq), spec.substr(eq + 1));
        } else if (a == "--only") {
            value(only);
        } else if (a == "--jobs") {
            std::string n;
            value(n);
            jobs = static_cast<unsigned>(std::max(1, std::atoi(n.c_str())));
        } else if (a == "--list-item-images") {
            for (const ItemImage& image : itemImages())
                std::printf("%s %d %s %s\n", image.kind, image.id, image.role, image.file.c_str());
            return 0;
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else if (a == "--version") {
            std::printf("assetgen %s\n", VELMORA_VERSION);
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
    // The game's files, for the manifest; the desktop icon drawn after them is installed apart.
    std::vector<std::string> gameFiles;
    for (const art::Image& img : catalogue) gameFiles.push_back(img.name);
    for (const auto& copy : copies) gameFiles.push_back(copy.second);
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
            std::string why;
            if (!outDir.empty() && !writePng(s, outDir + "/" + catalogue[i].name, why)) {
                std::fprintf(stderr, "assetgen: cannot write %s/%s: %s\n", outDir.c_str(), catalogue[i].name.c_str(),
                             why.c_str());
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
    if (!outDir.empty()) {
        for (const auto& [source, name] : copies) {
            std::string why;
            if (!copyFile(source, outDir + "/" + name, why)) {
                std::fprintf(stderr, "assetgen: cannot copy %s to %s/%s: %s\n", source.c_str(), outDir.c_str(),
                             name.c_str(), why.c_str());
                ++failures;
            }
        }
        // Every game file now in the folder, as it is on the disk (with --only, the ones drawn
        // before are listed as they were left). One that is not there is not listed: the
        // game's start-up check names it as missing.
        std::vector<manifest::Entry> entries;
        for (const std::string& name : gameFiles) {
            manifest::Entry e;
            e.name = name;
            if (manifest::measure(outDir + "/" + name, e.size, e.crc)) entries.push_back(e);
        }
        const std::string text = manifest::format(entries);
        std::string why;
        if (!engine::writeSideFile(outDir + "/" + manifest::kFileName, text.data(), text.size(), why)) {
            std::fprintf(stderr, "assetgen: cannot write %s/%s: %s\n", outDir.c_str(), manifest::kFileName, why.c_str());
            ++failures;
        }
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("assetgen: %zu images in %.2f s\n", catalogue.size(), secs);
    return failures ? 1 : 0;
}
