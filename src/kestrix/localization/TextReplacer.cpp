/*
 * Fills a text with live values by replacing placeholders. Start keeps the text found on the
 * object as a template, and Update rebuilds the shown text from it at intervals. Markers run in
 * list order, so a later one also sees what earlier ones put in.
 */
#include "kestrix/localization/TextReplacer.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/TypeRegistry.h"

namespace Kestrix {

namespace {
void ReplaceAllIn(std::string& text, const std::string& from, const std::string& to) {
    size_t at = 0;
    // An empty from would be found at every position, so Formatted turns it away first. Stepping
    // past the inserted text keeps it from being searched again: replacing "x" by "xx" ends after
    // one pass.
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}
}  // namespace

void TextReplacer::Marker::Formatted(std::string& raw) const {
    if (identifier.empty()) {
        engine::Log::Warning("Invalid identifier!");
        return;
    }
    if (formatter) {
        std::optional<std::string> value;
        if (staticVariable) value = staticVariable();
        ReplaceAllIn(raw, identifier, formatter(value));
    } else if (staticVariable) {
        ReplaceAllIn(raw, identifier, staticVariable());
    } else {
        engine::Log::Warning("Invalid marker!");
    }
}

void TextReplacer::Start() {
    textWrapper = TextWrapper(&gameObject());
    startString = textWrapper.text();
}

void TextReplacer::Update() {
    // The first frame, then every 0.05 s of game time (never while time stands still).
    double now = engine::Time::time;
    if (refreshed && now < nextRefresh) return;
    refreshed = true;
    nextRefresh = now + 0.05;
    // Work on a fresh copy, because text already replaced no longer holds the identifiers.
    std::string text = startString;
    for (auto& marker : markers) marker.Formatted(text);
    textWrapper.SetText(std::move(text));
}

}  // namespace Kestrix

using Kestrix::TextReplacer;
ZAN_REGISTER_COMPONENT(TextReplacer) {}
