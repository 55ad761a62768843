/*
 * Keeps frames in an ordered list that owns them, with a name index of raw pointers beside it.
 * Both are filled in pushFrame(), which the add methods end in, and emptied together in destroy(),
 * so an indexed pointer refers to a frame the list holds. The collection holds a counted reference
 * to its graphic, while the frames it creates only point at it.
 */
#include "flixel/graphics/frames/FlxFramesCollection.hpp"

#include "flixel/graphics/FlxGraphic.hpp"
#include "hx/Bind.hpp"

namespace flixel {

FlxFramesCollection::FlxFramesCollection(hx::Ref<FlxGraphic> parent, FlxFrameCollectionType type)
    : parent_(std::move(parent)), type_(type) {}

FlxFramesCollection::~FlxFramesCollection() = default;

FlxFrame* FlxFramesCollection::getByIndex(int index) const {
    return index >= 0 && index < get_numFrames() ? frames_[index].get() : nullptr;
}

FlxFrame* FlxFramesCollection::getByName(std::string_view name) const {
    // The map is keyed by std::string, so the view is copied for the lookup.
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

int FlxFramesCollection::getIndexByName(std::string_view name) const {
    // An unknown name becomes a null frame, which getFrameIndex() turns into -1. The list is then
    // searched in order, so this costs more than getByName().
    return getFrameIndex(getByName(name));
}

// Compares identity and not content: a frame made by copyTo() is not found, even with equal
// fields.
int FlxFramesCollection::getFrameIndex(const FlxFrame* frame) const {
    if (!frame) return -1;
    for (size_t i = 0; i < frames_.size(); ++i)
        if (frames_[i].get() == frame) return static_cast<int>(i);
    return -1;
}

std::vector<FlxFrame*> FlxFramesCollection::findByPrefix(std::string_view prefix) const {
    std::vector<FlxFrame*> out;
    for (const auto& f : frames_)
        if (f->name.view().starts_with(prefix)) out.push_back(f.get());
    return out;
}

FlxFrame* FlxFramesCollection::addAtlasFrame(double x, double y, double width, double height, double sourceWidth,
                                             double sourceHeight, double offsetX, double offsetY, hx::String name,
                                             FlxFrameAngle angle, bool flipX, bool flipY) {
    auto frame = hx::make<FlxFrame>(parent_.get(), angle, flipX, flipY);
    // The name has to be set before pushFrame(), which files the frame under the name it has at
    // that moment.
    frame->name = std::move(name);
    // Values are stored as given; the atlas readers have already limited theirs to MAX_EXTENT.
    frame->frame = {x, y, width, height};
    frame->sourceWidth = sourceWidth;
    frame->sourceHeight = sourceHeight;
    frame->offsetX = offsetX;
    frame->offsetY = offsetY;
    pushFrame(frame);
    // The list keeps the frame alive, so a caller who needs it beyond destroy() must hold a
    // reference of its own.
    return frame.get();
}

FlxFrame* FlxFramesCollection::addSpriteSheetFrame(double x, double y, double width, double height) {
    // The name stays null, so such frames are reached by index and not by name.
    return addAtlasFrame(x, y, width, height, width, height, 0, 0);
}

void FlxFramesCollection::pushFrame(const hx::Ref<FlxFrame>& frame) {
    if (!frame) return;
    frames_.push_back(frame);
    // try_emplace leaves an existing entry alone: after two frames called "idle0" the list has
    // both and the index points to the first. Renaming a frame later does not move its entry.
    if (!frame->name.isNull()) byName_.try_emplace(frame->name.str(), frame.get());
}

hx::Ref<hx::Array> FlxFramesCollection::framesArray() const {
    auto list = hx::make<hx::Array>();
    list->items.reserve(frames_.size());
    // The list is new but the frames are shared, so changing one through it changes the
    // collection's own.
    for (const auto& f : frames_)
        list->items.emplace_back(f);
    return list;
}

hx::Ref<hx::StringMap> FlxFramesCollection::get_framesByName() const {
    auto map = hx::make<hx::StringMap>();
    // Unnamed frames and later duplicates are absent, so this map can be smaller than numFrames.
    for (const auto& [name, frame] : byName_)
        map->set(name, hx::Dynamic(frame));
    return map;
}

void FlxFramesCollection::destroy() {
    // Frames are detached before the graphic is released, since a script may still hold some and
    // their raw parent pointer would otherwise outlive it.
    for (const auto& f : frames_)
        f->destroy();
    frames_.clear();
    byName_.clear();
    parent_ = nullptr;
}

HX_REGISTER {
    hx::bindEnum<FlxFrameCollectionType>("flixel.graphics.frames.FlxFrameCollectionType",
                                         {"IMAGE", "TILES", "ATLAS", "SPARROW", "PACKER", "TEXTUREPACKER", "USER"});
    hx::bind<FlxFramesCollection>("flixel.graphics.frames.FlxFramesCollection")
        .constructor<hx::Ref<FlxGraphic>, FlxFrameCollectionType>(hx::arg("parent"),
                                                                  hx::arg("type") = FlxFrameCollectionType::USER)
        .prop("parent", &FlxFramesCollection::get_parent)
        .prop("type", &FlxFramesCollection::get_type)
        .prop("frames", &FlxFramesCollection::framesArray)
        .prop("framesByName", &FlxFramesCollection::get_framesByName)
        .prop("numFrames", &FlxFramesCollection::get_numFrames)
        .method("getByIndex", &FlxFramesCollection::getByIndex, hx::arg("index"))
        .method("getByName", &FlxFramesCollection::getByName, hx::arg("name"))
        .method("exists", &FlxFramesCollection::exists, hx::arg("name"))
        .method("getIndexByName", &FlxFramesCollection::getIndexByName, hx::arg("name"))
        .method("getFrameIndex", &FlxFramesCollection::getFrameIndex, hx::arg("frame"))
        .method("findByPrefix", &FlxFramesCollection::findByPrefix, hx::arg("prefix"))
        .method("addAtlasFrame", &FlxFramesCollection::addAtlasFrame, hx::arg("x"), hx::arg("y"), hx::arg("width"),
                hx::arg("height"), hx::arg("sourceWidth"), hx::arg("sourceHeight"), hx::arg("offsetX") = 0,
                hx::arg("offsetY") = 0, hx::arg("name") = nullptr, hx::arg("angle") = FlxFrameAngle::ANGLE_0,
                hx::arg("flipX") = false, hx::arg("flipY") = false)
        .method("addSpriteSheetFrame", &FlxFramesCollection::addSpriteSheetFrame, hx::arg("x"), hx::arg("y"),
                hx::arg("width"), hx::arg("height"))
        .method("destroy", &FlxFramesCollection::destroy);
}

} // namespace flixel
