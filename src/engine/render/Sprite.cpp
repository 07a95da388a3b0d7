/*
 * Loads SVG pictures by resource path and keeps each result, good or broken, in one process-wide
 * cache. Get passes the file's text through GuardSvg, parses what comes back for a natural size,
 * and sets ok only when every step succeeded. A failed sprite keeps its default size of 100 by 100
 * and is cached like the others, so its error is logged once.
 */
#include "engine/render/Sprite.h"

#include "engine/base/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/render/private/SvgGuard.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

namespace engine {
namespace {

// The map holds pointers so that a Sprite keeps its address for as long as it is cached; callers
// hold on to that address.
std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& Cache() {
    static std::map<std::string, std::unique_ptr<Sprite>, std::less<>> cache;
    return cache;
}

// "120", "120px" or "120.5"; 0 when it is no length we can use.
float ParseLength(const char* text) {
    char* end = nullptr;
    float v = std::strtof(text, &end);
    // "50%" and "120 px" give 0 through the unit test, "nan" and "-5" through v > 0.
    if (end == text) return 0;
    std::string_view unit(end);
    return (unit.empty() || unit == "px") && v > 0 && v <= kSvgMaxNumber ? v : 0;
}

}  // namespace

const Sprite* Sprite::Get(std::string_view path) {
    auto& cache = Cache();
    // Keyed with the root too: tests swap assets folders.
    std::string key = Resources::Root().string() + '\n' + std::string(path);
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    auto sprite = std::make_unique<Sprite>();
    sprite->path = std::string(path);
    std::string filePath = sprite->path;
    if (!filePath.ends_with(".svg")) filePath += ".svg";
    sprite->file = filePath;
    try {
        GuardedSvg guarded = GuardSvg(Resources::LoadText(filePath));
        pugi::xml_document doc;
        pugi::xml_node root;
        if (guarded.error.empty()) {
            // The guard's text is kept instead of the file's, because this is what gets rasterised
            // later.
            sprite->svg = std::move(guarded.text);
            doc.load_string(sprite->svg.c_str());
            root = doc.child("svg");
        }
        if (!guarded.error.empty()) {
            Log::Error("{}: {}", sprite->file, guarded.error);
        } else if (!root) {
            Log::Error("{}: not an SVG picture (no <svg> element)", sprite->file);
        } else {
            float w = ParseLength(root.attribute("width").as_string());
            float h = ParseLength(root.attribute("height").as_string());
            // One unusable side replaces both: width "50%" and height "80" with viewBox "0 0 24
            // 12" give 24 by 12.
            if ((w <= 0 || h <= 0) && root.attribute("viewBox")) {
                float vx, vy, vw, vh;
                if (std::sscanf(root.attribute("viewBox").as_string(), "%f %f %f %f", &vx, &vy, &vw, &vh) ==
                        4 &&
                    std::isfinite(vw) && std::isfinite(vh) && vw <= kSvgMaxNumber && vh <= kSvgMaxNumber) {
                    w = vw;
                    h = vh;
                }
            }
            if (w <= 0 || h <= 0) {
                Log::Error("{}: the SVG has no usable width and height", sprite->file);
            } else {
                sprite->width = w;
                sprite->height = h;
                sprite->ok = true;
            }
        }
    } catch (const DataError& e) {
        Log::Error("missing sprite: {}", e.what());
    }
    return cache.emplace(std::move(key), std::move(sprite)).first->second.get();
}

// Every pointer Get has returned dangles after this, so holders must look their sprites up again.
void Sprite::ClearCache() {
    Cache().clear();
}

void Sprite::MarkBroken(std::string_view why) const {
    // Only the first reason is logged; later calls find ok already false.
    if (!ok) return;
    ok = false;
    Log::Error("{}: the SVG cannot be drawn: {}", file, why);
}

}  // namespace engine
