#include "hscript/Error.hpp"

#include "hx/Bind.hpp"

namespace hscript {

Error::Error(hx::String file, int line, hx::String text, hx::Dynamic value)
    : file(std::move(file)), line(line), text(std::move(text)), value(value.isNull() ? hx::Dynamic(this->text) : value),
      message(line > 0 ? this->file + ":" + std::to_string(line) + ": " + this->text : this->file + ": " + this->text) {}

void Error::raise(const hx::String& file, int line, const hx::String& text) {
    throw hx::Exception(hx::Dynamic(hx::make<Error>(file, line, text)));
}

hx::Ref<Error> Error::of(const hx::Exception& e, const hx::String& file, int line) {
    if (auto* err = e.value().as<Error>()) return hx::Ref<Error>(err);
    return hx::make<Error>(file, line, hx::String(e.what()), e.value());
}

HX_REGISTER {
    hx::bind<Error>("hscript.Error")
        .var("file", &Error::file)
        .var("line", &Error::line)
        .var("text", &Error::text)
        .var("value", &Error::value)
        .var("message", &Error::message)
        .method("toString", &Error::toString);
}

} // namespace hscript
