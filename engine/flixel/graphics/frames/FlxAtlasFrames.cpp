/*
 * Turns Sparrow XML, packer text and TexturePacker JSON into frame collections over one graphic.
 * The public readers differ only in the parser and collection type they hand to shared(), which
 * resolves the graphic, looks for an earlier parse, reads the description and runs the parser on a
 * fresh collection. Parsers add frames through addAtlasFrame() and signal failure by returning
 * false with a reason in `why`; shared() then traces it and drops the half-filled collection. A
 * finished collection is stored on the graphic, so callers asking twice hold the same object and
 * see each other's changes.
 */
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"

#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/graphics/frames/FlxFrame.hpp"
#include "hx/Anon.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Json.hpp"
#include "lime/utils/Assets.hpp"
#include "openfl/display/BitmapData.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>

namespace flixel {

namespace {

// A description argument: its text, and what the parse is remembered under (the path when
// it named a file, else the text itself).
struct Description {
    std::string text;
    std::string source;
    bool named = false; // `source` is a path
};

// A file path or an asset id ("library:assets/…") that the asset store finds; inline XML or
// JSON never is one.
bool namesAsset(const hx::String& s) {
    const std::string_view text = s.view();
    // These cheap tests spare the store a lookup for long or plainly inline text. A one-line
    // packer text such as "idle = 0 0 32 32" passes them, so only exists() tells it from a path.
    if (text.empty() || text.size() > 4096 || text.find_first_of("\n<{") != std::string_view::npos) return false;
    return lime::Assets::exists(s);
}

std::optional<Description> readDescription(const hx::Dynamic& description) {
    // A value that is not a string gives nullopt, which shared() traces as a lacking description
    // and not as a parse failure.
    if (!description.isString()) return std::nullopt;
    const hx::String s = description.asString();
    // A path the store does not find is also taken as text, so it surfaces as a parse failure
    // traced against the graphic's key.
    if (!namesAsset(s)) return Description{s.str(), s.str(), false};
    return Description{lime::Assets::getText(s).str(), s.str(), true};
}

// A description handed over as text (a mod's file, read by the caller) is named by its sheet.
void traceBroken(const char* kind, const Description& d, const FlxGraphic& graphic, const std::string& why) {
    const std::string origin = d.named ? d.source : "for " + graphic.key.str();
    std::fprintf(stderr, "FlxAtlasFrames: could not read %s atlas %s: %s\n", kind, origin.c_str(), why.c_str());
}

// "line L, column C" (1-based) of a byte offset into `text`.
std::string placeOf(std::string_view text, size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const size_t lineStart = before.find_last_of('\n');
    const size_t column = before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return "line " + std::to_string(std::count(before.begin(), before.end(), '\n') + 1) + ", column " +
           std::to_string(column);
}

// A size or position from a description: NaN reads as 0 and the rest is kept within the
// extent a frame can have.
double bounded(double value) {
    // NaN has to be caught first, since its comparisons are false and std::clamp would hand it
    // back. 1e30 becomes 32768; negative values survive, which offsets rely on.
    return std::isnan(value) ? 0 : std::clamp(value, -FlxFrame::MAX_EXTENT, FlxFrame::MAX_EXTENT);
}

double number(const hx::Dynamic& record, std::string_view field) {
    // A record that is not an object reads as 0, so a malformed rectangle yields a zero-size
    // frame, which placement() declines to draw, and the rest of the atlas still loads.
    auto* anon = record.as<hx::Anon>();
    return anon ? bounded(anon->get(field).asFloat()) : 0;
}

double attribute(const pugi::xml_node& node, const char* name, double fallback = 0) {
    // The fallback serves only an absent attribute; one that is present but not numeric reads as
    // 0.
    return bounded(node.attribute(name).as_double(fallback));
}

// The parse of `desc` over `graphic`: the remembered one when there is one, else a new one
// made by `parse` (which returns false when the description is broken).
template <class Parse>
hx::Ref<FlxAtlasFrames> shared(const hx::Dynamic& source, const hx::Dynamic& description, FlxFrameCollectionType type,
                               const char* kind, Parse parse) {
    auto graphic = FlxAtlasFrames::graphicOf(source);
    if (!graphic) return nullptr;
    // The type is part of the key, so one text read as two formats keeps two separate collections.
    int typeId = static_cast<int>(type);
    // A description is remembered by what names it: a sheet asked for again (every note of a
    // chart) reads no file.
    if (description.isString())
        if (auto known = graphic->findFrames(typeId, description.asString().str()))
            return hx::Ref<FlxAtlasFrames>(dynamic_cast<FlxAtlasFrames*>(known.get()));
    auto desc = readDescription(description);
    if (!desc) {
        std::fprintf(stderr, "FlxAtlasFrames: no %s description for %s\n", kind, graphic->key.c_str());
        return nullptr;
    }
    if (auto known = graphic->findFrames(typeId, desc->source))
        return hx::Ref<FlxAtlasFrames>(dynamic_cast<FlxAtlasFrames*>(known.get()));
    auto frames = hx::make<FlxAtlasFrames>(graphic, type);
    std::string why;
    // Parsers may fail after adding frames. That does no harm because the graphic does not know
    // this collection yet.
    if (!parse(*frames, desc->text, why)) {
        traceBroken(kind, *desc, *graphic, why);
        return nullptr;
    }
    // Storing comes only after success, so a broken description is not remembered: the next call
    // reads, parses and traces it again.
    graphic->keepFrames(typeId, desc->source, frames);
    return frames;
}

bool parseSparrow(FlxAtlasFrames& frames, const std::string& text, std::string& why) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    pugi::xml_node root = doc.document_element();
    if (!parsed || !root) {
        // The offset means something only when parsing failed; a document that parsed but has no
        // root gets the plain message.
        why = parsed ? "no root element"
                     : placeOf(text, static_cast<size_t>(parsed.offset)) + ": " + parsed.description();
        return false;
    }
    // Only direct children of the root count, and the root's own name is not checked. A root with
    // no SubTexture gives an empty collection and still succeeds, unlike the packer reader.
    for (pugi::xml_node sub : root.children("SubTexture")) {
        bool rotated = sub.attribute("rotated").as_bool();
        double w = attribute(sub, "width"), h = attribute(sub, "height");
        // The sheet rectangle holds the picture turned clockwise when rotated.
        double drawnW = rotated ? h : w, drawnH = rotated ? w : h;
        // Without trimming data the source box is exactly the drawn picture. A rotated entry of 40
        // x 20 on the sheet is drawn 20 x 40, so the box is 20 x 40 as well.
        double sourceW = drawnW, sourceH = drawnH, offsetX = 0, offsetY = 0;
        // frameX alone decides whether an entry counts as trimmed; the other three attributes are
        // read only with it.
        if (sub.attribute("frameX")) {
            // Sparrow gives the box's corner relative to the picture, hence the sign change:
            // frameX="-5" puts the picture 5 pixels into the box.
            offsetX = -attribute(sub, "frameX");
            offsetY = -attribute(sub, "frameY");
            sourceW = attribute(sub, "frameWidth", drawnW);
            sourceH = attribute(sub, "frameHeight", drawnH);
            // A zero or negative size falls back to the drawn one, because flips mirror inside
            // this box and need a real extent.
            if (sourceW <= 0) sourceW = drawnW;
            if (sourceH <= 0) sourceH = drawnH;
        }
        // w and h go in as they lie on the sheet, not swapped; FlxFrame swaps them itself for
        // turned angles.
        frames.addAtlasFrame(attribute(sub, "x"), attribute(sub, "y"), w, h, sourceW, sourceH, offsetX, offsetY,
                             hx::String(sub.attribute("name").as_string()),
                             rotated ? FlxFrameAngle::ANGLE_NEG_90 : FlxFrameAngle::ANGLE_0,
                             sub.attribute("flipX").as_bool(), sub.attribute("flipY").as_bool());
    }
    return true;
}

bool parsePacker(FlxAtlasFrames& frames, const std::string& text, std::string& why) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string name = line.substr(0, eq);
        // For an all-blank name find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
        // name is erased and the line is skipped below.
        name.erase(name.find_last_not_of(" \t") + 1);
        name.erase(0, name.find_first_not_of(" \t"));
        std::istringstream numbers(line.substr(eq + 1));
        double x, y, w, h;
        // Reading stops after the fourth number, so a trailing carriage return or further columns
        // are ignored. "run_0 = 64 0 32 48" gives a 32 x 48 frame at (64, 0).
        if (name.empty() || !(numbers >> x >> y >> w >> h)) continue;
        w = bounded(w), h = bounded(h);
        frames.addAtlasFrame(bounded(x), bounded(y), w, h, w, h, 0, 0, hx::String(name));
    }
    // Unusable lines are skipped one by one; the text fails only when no line gave a frame.
    if (frames.get_numFrames() == 0) {
        why = "no \"name = x y width height\" line";
        return false;
    }
    return true;
}

void addTexturePackerFrame(FlxAtlasFrames& frames, const hx::String& name, const hx::Dynamic& entry) {
    auto* record = entry.as<hx::Anon>();
    if (!record) return;
    hx::Dynamic rect = record->get("frame");
    // Only a real JSON boolean turns the frame; a string or number here leaves it upright.
    bool rotated = record->get("rotated").isBool() && record->get("rotated").asBool();
    // "frame" gives the picture's own size; a rotated one lies turned on the sheet.
    double w = number(rect, "w"), h = number(rect, "h");
    double sourceW = w, sourceH = h, offsetX = 0, offsetY = 0;
    if (record->has("sourceSize")) {
        sourceW = number(record->get("sourceSize"), "w");
        sourceH = number(record->get("sourceSize"), "h");
    }
    if (record->has("spriteSourceSize")) {
        // These offsets already point from the box to the picture, so unlike Sparrow's they keep
        // their sign.
        offsetX = number(record->get("spriteSourceSize"), "x");
        offsetY = number(record->get("spriteSourceSize"), "y");
    }
    // The sides are swapped back to sheet layout: a rotated picture of 20 x 40 takes a 40 x 20
    // rectangle, which get_width() and get_height() report as 20 x 40 again.
    frames.addAtlasFrame(number(rect, "x"), number(rect, "y"), rotated ? h : w, rotated ? w : h, sourceW, sourceH,
                         offsetX, offsetY, name, rotated ? FlxFrameAngle::ANGLE_NEG_90 : FlxFrameAngle::ANGLE_0);
}

bool parseTexturePacker(FlxAtlasFrames& frames, const std::string& text, std::string& why) {
    hx::Dynamic root;
    try {
        root = hx::Json::parse(text, true);
    } catch (const hx::Exception& e) {
        why = e.what();
        return false;
    }
    auto* top = root.as<hx::Anon>();
    // A root that is not an object leaves `list` null, which matches neither form and ends in the
    // message below.
    hx::Dynamic list = top ? top->get("frames") : hx::Dynamic();
    if (auto* hash = list.as<hx::Anon>()) {
        hash->fields.forEach([&](const std::string& name, const hx::Dynamic& entry) {
            addTexturePackerFrame(frames, hx::String(name), entry);
        });
    } else if (auto* array = list.as<hx::Array>()) {
        for (const hx::Dynamic& entry : array->items) {
            // The record is checked before the call because the name is read from it; other
            // entries are skipped.
            auto* record = entry.as<hx::Anon>();
            if (record) addTexturePackerFrame(frames, record->get("filename").asString(), entry);
        }
    } else {
        why = "no \"frames\" object or list";
        return false;
    }
    return true;
}

} // namespace

FlxAtlasFrames::FlxAtlasFrames(hx::Ref<FlxGraphic> parent, FlxFrameCollectionType type)
    : FlxFramesCollection(std::move(parent), type) {}

hx::Ref<FlxGraphic> FlxAtlasFrames::graphicOf(const hx::Dynamic& source) {
    // A destroyed graphic counts as none, so shared() returns null for it without a trace.
    if (auto* g = source.as<FlxGraphic>()) return g->get_isDestroyed() ? nullptr : hx::Ref<FlxGraphic>(g);
    if (auto* b = source.as<openfl::BitmapData>()) return FlxGraphic::fromBitmapData(hx::Ref<openfl::BitmapData>(b));
    if (source.isString()) return FlxGraphic::fromAssetKey(source.asString());
    return nullptr;
}

hx::Ref<FlxAtlasFrames> FlxAtlasFrames::fromSparrow(const hx::Dynamic& source, const hx::Dynamic& description) {
    return shared(source, description, FlxFrameCollectionType::SPARROW, "Sparrow", parseSparrow);
}

hx::Ref<FlxAtlasFrames> FlxAtlasFrames::fromSpriteSheetPacker(const hx::Dynamic& source,
                                                              const hx::Dynamic& description) {
    return shared(source, description, FlxFrameCollectionType::PACKER, "sprite-sheet packer", parsePacker);
}

hx::Ref<FlxAtlasFrames> FlxAtlasFrames::fromTexturePackerJson(const hx::Dynamic& source,
                                                              const hx::Dynamic& description) {
    return shared(source, description, FlxFrameCollectionType::TEXTUREPACKER, "TexturePacker", parseTexturePacker);
}

// Scripts construct with a graphic alone, so such a collection gets the default ATLAS type, while
// the readers each set their own.
HX_REGISTER {
    hx::bind<FlxAtlasFrames>("flixel.graphics.frames.FlxAtlasFrames")
        .extends<FlxFramesCollection>()
        .constructor<hx::Ref<FlxGraphic>>(hx::arg("graphic"))
        .staticMethod("fromSparrow", &FlxAtlasFrames::fromSparrow, hx::arg("source"), hx::arg("description"))
        .staticMethod("fromSpriteSheetPacker", &FlxAtlasFrames::fromSpriteSheetPacker, hx::arg("source"),
                      hx::arg("description"))
        .staticMethod("fromTexturePackerJson", &FlxAtlasFrames::fromTexturePackerJson, hx::arg("source"),
                      hx::arg("description"));
}

} // namespace flixel
