#include "openfl/Lib.hpp"

#include "hx/Bind.hpp"

#include "lime/system/System.hpp"
#include "openfl/display/LoaderInfo.hpp"

namespace openfl {

hx::Ref<Stage> Lib::stage_;
hx::Ref<Sprite> Lib::current_;

void Lib::setStage(const hx::Ref<Stage>& stage) {
    if (stage_ && current_) stage_->removeChild(current_);
    stage_ = stage;
    current_ = nullptr;
    if (!stage) return;
    // From here on an error that escapes a frame is reported on the root's loader info.
    LoaderInfo::installCrashHook();
    current_ = hx::make<Sprite>();
    current_->name = "root1";
    stage->addChildAt(current_, 0);
}

int Lib::getTimer() {
    return static_cast<int>(lime::System::getTimer());
}

HX_REGISTER {
    hx::bind<Lib>("openfl.Lib").staticProp("current", &Lib::get_current).staticMethod("getTimer", &Lib::getTimer);
}

} // namespace openfl
