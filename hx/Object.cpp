#include "hx/Object.hpp"

#include "hx/Dynamic.hpp"
#include "hx/Exception.hpp"

namespace hx {

Object::~Object() {
    if (weak_) {
        weak_->target = nullptr;
        if (--weak_->refs == 0) delete weak_;
    }
}

Object::WeakBlock* Object::weakBlock() const {
    if (!weak_) weak_ = new WeakBlock{const_cast<Object*>(this), 1};
    return weak_;
}

} // namespace hx

namespace hx {

// Until the class registry answers for them, plain objects have no fields.
Dynamic Object::getField(std::string_view, bool) { return Dynamic(); }
void Object::setField(std::string_view name, const Dynamic&, bool) { throwInvalidField(name); }
bool Object::hasField(std::string_view) const { return false; }
void Object::fieldNames(std::vector<std::string>&) const {}
String Object::toString() const { return String("[object]"); }

} // namespace hx
