#pragma once
// An ordered list of named frames over one graphic.
#include "flixel/graphics/frames/FlxFrame.hpp"
#include "hx/Array.hpp"
#include "hx/Map.hpp"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace flixel {

class FlxGraphic;

// What made a collection: parsed atlases are remembered per kind on their graphic.
enum class FlxFrameCollectionType { IMAGE, TILES, ATLAS, SPARROW, PACKER, TEXTUREPACKER, USER };

class FlxFramesCollection : public hx::Object {
    HX_CLASS(FlxFramesCollection, hx::Object)
    explicit FlxFramesCollection(hx::Ref<FlxGraphic> parent,
                                 FlxFrameCollectionType type = FlxFrameCollectionType::USER);
    ~FlxFramesCollection() override;

    const hx::Ref<FlxGraphic>& get_parent() const { return parent_; }
    FlxFrameCollectionType get_type() const { return type_; }
    const std::vector<hx::Ref<FlxFrame>>& get_frames() const { return frames_; }
    int get_numFrames() const { return static_cast<int>(frames_.size()); }

    // Null outside the list / for an unknown name.
    FlxFrame* getByIndex(int index) const;
    FlxFrame* getByName(std::string_view name) const;
    bool exists(std::string_view name) const { return getByName(name) != nullptr; }
    int getIndexByName(std::string_view name) const;
    // The index of `frame` in the list, -1 when it is not there.
    int getFrameIndex(const FlxFrame* frame) const;

    // The frames whose names begin with `prefix`, in list order.
    std::vector<FlxFrame*> findByPrefix(std::string_view prefix) const;

    // Adds a frame cut from the sheet rectangle, placed at (offsetX, offsetY) inside a source
    // box of sourceWidth × sourceHeight. A frame under a name already used replaces nothing:
    // the first keeps the name.
    FlxFrame* addAtlasFrame(double x, double y, double width, double height, double sourceWidth, double sourceHeight,
                            double offsetX, double offsetY, hx::String name = nullptr,
                            FlxFrameAngle angle = FlxFrameAngle::ANGLE_0, bool flipX = false, bool flipY = false);
    // A frame of exactly the sheet rectangle.
    FlxFrame* addSpriteSheetFrame(double x, double y, double width, double height);
    void pushFrame(const hx::Ref<FlxFrame>& frame);

    // Scripts' views: a new list of the frames, a new name → frame map.
    hx::Ref<hx::Array> framesArray() const;
    hx::Ref<hx::StringMap> get_framesByName() const;

    virtual void destroy();

private:
    hx::Ref<FlxGraphic> parent_;
    FlxFrameCollectionType type_;
    std::vector<hx::Ref<FlxFrame>> frames_;
    std::unordered_map<std::string, FlxFrame*> byName_;
};

} // namespace flixel
