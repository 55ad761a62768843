/*
 * Turns the parsed description into symbols, layers, key frames and elements in one pass over the
 * JSON. The entry point first registers every symbol name, the main animation's at index 0, then a
 * Reader walks each timeline downward and resolves names to indices against the maps in the atlas.
 * The pieces must therefore be in the atlas before reading starts. Labels and unknown filter kinds
 * are collected in the atlas along the way. The matrix and colour readers are shared by the
 * instances, the key frames and the stage.
 */
#include "flxanimate/data/AnimationReader.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "flxanimate/data/FilterReader.hpp"
#include "flxanimate/data/JsonFields.hpp"
#include "hx/Array.hpp"
#include "hx/Exception.hpp"

#include <algorithm>
#include <cmath>

namespace flxanimate {

namespace {

// Null when the value is no array, so callers treat a missing list and one of the wrong type
// alike: as nothing to read.
const hx::Array* list(const hx::Dynamic& value) {
    return value.as<hx::Array>();
}

// Fills the timelines of symbols that are already registered. It keeps only a reference to the
// atlas, which must outlive it.
class Reader {
public:
    explicit Reader(AtlasData& atlas) : atlas_(atlas) {}

    // Reads one timeline into the symbol at `index`. Without a layer list the symbol stays empty,
    // with length 0. The reference `out` stays valid because no symbol is added to the vector
    // while timelines are being read.
    void symbol(int index, const hx::Dynamic& timeline) {
        SymbolData& out = atlas_.symbols[index];
        const hx::Array* layers = list(field(timeline, "L", "LAYERS"));
        if (!layers) return;
        out.layers.reserve(layers->items.size());
        for (const hx::Dynamic& l : layers->items)
            out.layers.push_back(layer(l, index, out.length));
        // Masks are matched only once all layers are read, since a clipped layer may come before
        // its mask in the list. The name must belong to a Clipper layer; with several of that name
        // the last one is taken, and with none `clippedBy` stays -1.
        for (Layer& layer : out.layers) {
            if (layer.clippedByName.empty()) continue;
            for (size_t i = 0; i < out.layers.size(); ++i)
                if (out.layers[i].name == layer.clippedByName && out.layers[i].type == LayerType::Clipper)
                    layer.clippedBy = static_cast<int>(i);
        }
    }

private:
    // `length` is the symbol's running length, shared by all its layers: each key frame raises it
    // to its own end, so the longest layer decides.
    Layer layer(const hx::Dynamic& record, int symbol, int& length) {
        Layer out;
        out.name = text(field(record, "LN", "Layer_name"));
        const std::string type = text(field(record, "LT", "Layer_type"));
        out.type = type == "Clipper" ? LayerType::Clipper : type == "Clipped" ? LayerType::Clipped : LayerType::Normal;
        out.clippedByName = text(field(record, "Clpb", "Clipped_by"));
        if (const hx::Array* frames = list(field(record, "FR", "Frames"))) {
            out.frames.reserve(frames->items.size());
            for (const hx::Dynamic& f : frames->items) {
                KeyFrame k = keyFrame(f);
                // The end is exclusive: a key frame at 10 lasting 5 covers 10 to 14 and makes the
                // length at least 15.
                length = std::max(length, k.index + k.duration);
                std::string label = text(field(f, "N", "name"));
                // Symbols are read in index order with the main one first, which gives the label
                // list the order that findLabel relies on. This must run before `k` is moved away.
                if (!label.empty()) atlas_.labels.push_back(FrameLabel{std::move(label), symbol, k.index, k.duration});
                out.frames.push_back(std::move(k));
            }
        }
        // Layer::at searches by index and needs this order. For key frames with the same index the
        // stable sort keeps the order of the file, and the search then finds the last of them.
        std::stable_sort(out.frames.begin(), out.frames.end(),
                         [](const KeyFrame& a, const KeyFrame& b) { return a.index < b.index; });
        return out;
    }

    KeyFrame keyFrame(const hx::Dynamic& record) {
        KeyFrame out;
        out.index = wholeNumber(field(record, "I", "index"), 0, 0, MAX_FRAME);
        // At least one frame, so that every key frame covers its own index.
        out.duration = wholeNumber(field(record, "DU", "duration"), 1, 1, MAX_FRAME);
        out.hasColor = AnimationReader::readColor(field(record, "C", "color"), out.color);
        out.filters = FilterReader::read(field(record, "F", "filters"), atlas_.unknownFilters);
        if (const hx::Array* elements = list(field(record, "E", "elements"))) {
            out.elements.reserve(elements->items.size());
            for (const hx::Dynamic& e : elements->items)
                out.elements.push_back(element(e));
        }
        return out;
    }

    // The index of the named piece, or -1 when the atlas has none.
    int pieceOf(const hx::Dynamic& name) const {
        auto it = atlas_.pieceIndex.find(text(name));
        return it == atlas_.pieceIndex.end() ? -1 : it->second;
    }

    // An element comes in three shapes, tried in turn: a sprite of the atlas, an instance holding
    // a bitmap, and an instance of a symbol. The first two leave `kind` at its default, Piece.
    Element element(const hx::Dynamic& record) {
        Element out;
        const hx::Dynamic sprite = field(record, "ASI", "ATLAS_SPRITE_instance");
        if (!sprite.isNull()) {
            out.target = pieceOf(field(sprite, "N", "name"));
            out.matrix = AnimationReader::readMatrix(field(sprite, "M3D", "Matrix3D"));
            // A plain sprite takes only a target and a matrix; colour and filters are read from
            // instances alone.
            return out;
        }
        const hx::Dynamic instance = field(record, "SI", "SYMBOL_Instance");
        out.matrix = AnimationReader::readMatrix(field(instance, "M3D", "Matrix3D"));
        out.hasColor = AnimationReader::readColor(field(instance, "C", "color"), out.color);
        out.filters = FilterReader::read(field(instance, "F", "filters"), atlas_.unknownFilters);
        const hx::Dynamic bitmap = field(instance, "BM", "bitmap");
        if (!bitmap.isNull()) {
            // A bitmap instance: the piece at its position inside the instance.
            out.target = pieceOf(field(bitmap, "N", "name"));
            const hx::Dynamic pos = field(bitmap, "POS", "Position");
            // The position applies first and the instance's matrix after it. With a scale of 2 and
            // a shift of 100, a piece at x 10 lands at 2 · 10 + 100 = 120.
            out.matrix = out.matrix.then(Affine{1, 0, 0, 1, number(field(pos, "x")), number(field(pos, "y"))});
            return out;
        }
        out.kind = Element::Kind::Symbol;
        // Works for symbols defined later in the file too, because all names were registered
        // before any timeline is read.
        out.target = atlas_.findSymbol(text(field(instance, "SN", "SYMBOL_name")));
        const std::string type = text(field(instance, "ST", "symbolType"));
        // Any other type, or a missing one, reads as Graphic; likewise any other loop mode reads
        // as Loop.
        out.type = type == "MC" || type == "movieclip" ? SymbolType::MovieClip
                   : type == "button"                  ? SymbolType::Button
                                                       : SymbolType::Graphic;
        const std::string loop = text(field(instance, "LP", "loop"));
        out.loop = loop == "PO" || loop == "playonce"      ? LoopMode::PlayOnce
                   : loop == "SF" || loop == "singleframe" ? LoopMode::SingleFrame
                                                           : LoopMode::Loop;
        out.firstFrame = wholeNumber(field(instance, "FF", "firstFrame"), 0, 0, MAX_FRAME);
        return out;
    }

    AtlasData& atlas_;
};

} // namespace

Affine AnimationReader::readMatrix(const hx::Dynamic& value) {
    if (const hx::Array* m = list(value)) {
        // Entry 13 is the last one used, so a shorter list gives the identity instead of reading
        // past its end.
        if (m->items.size() < 14) return {};
        auto at = [&](size_t i) { return number(m->items[i]); };
        // The list holds four numbers to an axis: x starts at 0, y at 4 and the translation at 12.
        // The z and w parts are dropped.
        return {at(0), at(1), at(4), at(5), at(12), at(13)};
    }
    if (value.isNull()) return {};
    // Missing diagonal entries count as 1 and the others as 0, so a partial record still starts
    // from the identity.
    return {number(field(value, "m00"), 1), number(field(value, "m01")), number(field(value, "m10")),
            number(field(value, "m11"), 1), number(field(value, "m30")), number(field(value, "m31"))};
}

// Returns whether `out` holds an effect to apply. A null record or one without a mode leaves `out`
// untouched; an unknown mode resets it to no effect and returns false.
bool AnimationReader::readColor(const hx::Dynamic& record, ColorEffect& out) {
    if (record.isNull()) return false;
    const std::string mode = text(field(record, "M", "mode"));
    if (mode.empty()) return false;
    out = ColorEffect();
    if (mode == "AD" || mode == "Advanced") {
        out.multiplier[0] = static_cast<float>(number(field(record, "RM", "RedMultiplier"), 1));
        out.multiplier[1] = static_cast<float>(number(field(record, "GM", "greenMultiplier"), 1));
        out.multiplier[2] = static_cast<float>(number(field(record, "BM", "blueMultiplier"), 1));
        out.multiplier[3] = static_cast<float>(number(field(record, "AM", "alphaMultiplier"), 1));
        out.offset[0] = static_cast<float>(number(field(record, "RO", "redOffset")));
        out.offset[1] = static_cast<float>(number(field(record, "GO", "greenOffset")));
        out.offset[2] = static_cast<float>(number(field(record, "BO", "blueOffset")));
        out.offset[3] = static_cast<float>(number(field(record, "AO", "AlphaOffset")));
    } else if (mode == "CA" || mode == "Alpha") {
        out.multiplier[3] = static_cast<float>(number(field(record, "AM", "alphaMultiplier"), 1));
    } else if (mode == "CBRT" || mode == "Brightness") {
        // Brightness fades towards white above 0 and towards black below it. At 0.5 a channel of
        // 100 becomes 100 · 0.5 + 127.5 = 227.5 less the halved part, that is 177.5; at -0.5 it
        // becomes 50.
        const float b = std::clamp(static_cast<float>(number(field(record, "BRT", "Brightness"))), -1.0f, 1.0f);
        for (int i = 0; i < 3; ++i) {
            out.multiplier[i] = 1 - std::fabs(b);
            out.offset[i] = b > 0 ? 255 * b : 0;
        }
    } else if (mode == "T" || mode == "Tint") {
        const float m = std::clamp(static_cast<float>(number(field(record, "TM", "tintMultiplier"))), 0.0f, 1.0f);
        const uint32_t tint = rgb(field(record, "TC", "tintColor"));
        for (int i = 0; i < 3; ++i) {
            out.multiplier[i] = 1 - m;
            // The shift takes red, green and blue from bits 16, 8 and 0. A tint channel of 200 at
            // strength 0.25 adds 50 to three quarters of the original colour.
            out.offset[i] = static_cast<float>(tint >> (16 - 8 * i) & 255) * m;
        }
    } else {
        std::string message = "color Effect mode \"";
        message += mode;
        message += "\" is invalid or not supported!";
        if (flixel::FlxG::log) flixel::FlxG::log->error(hx::String(message));
        return false;
    }
    return true;
}

void AnimationReader::read(const hx::Dynamic& json, AtlasData& atlas) {
    const hx::Dynamic main = field(json, "AN", "ANIMATION");
    if (main.isNull()) throw hx::Exception(hx::String("FlxAnimate: the animation description has no main animation"));
    atlas.frameRate = number(field(field(json, "MD", "metadata"), "FRT", "framerate"), 24);
    // Written as a negation so that NaN falls back to 24 as well as zero and negative rates.
    if (!(atlas.frameRate > 0)) atlas.frameRate = 24;

    // Every name first, so instances may refer to symbols defined after them.
    std::string mainName = text(field(main, "SN", "SYMBOL_name"));
    if (mainName.empty()) mainName = text(field(main, "N", "name"));
    std::vector<hx::Dynamic> timelines;
    // Symbols and timelines grow together, so one index serves both lists. The first use of a name
    // wins: a dictionary entry that repeats the main animation's name or an earlier symbol's is
    // skipped.
    auto add = [&](std::string name, hx::Dynamic timeline) {
        if (atlas.symbolIndex.contains(name)) return;
        atlas.symbolIndex.emplace(name, static_cast<int>(atlas.symbols.size()));
        atlas.symbols.push_back(SymbolData{std::move(name), {}, 0});
        timelines.push_back(std::move(timeline));
    };
    add(mainName, field(main, "TL", "TIMELINE"));
    atlas.mainSymbol = 0;
    if (const hx::Array* symbols = list(field(field(json, "SD", "SYMBOL_DICTIONARY"), "S", "Symbols")))
        for (const hx::Dynamic& s : symbols->items)
            add(text(field(s, "SN", "SYMBOL_name")), field(s, "TL", "TIMELINE"));

    Reader reader(atlas);
    for (size_t i = 0; i < atlas.symbols.size(); ++i)
        reader.symbol(static_cast<int>(i), timelines[i]);

    const hx::Dynamic stage = field(field(main, "STI", "StageInstance"), "SI", "SYMBOL_Instance");
    // With no matrix for the stage instance this is the identity, which leaves the main symbol
    // where its own timeline puts it.
    atlas.stageMatrix = readMatrix(field(stage, "M3D", "Matrix3D"));
    const hx::Dynamic pivot = field(stage, "TRP", "transformationPoint");
    atlas.pivotX = number(field(pivot, "x"));
    atlas.pivotY = number(field(pivot, "y"));
}

} // namespace flxanimate
