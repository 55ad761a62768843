#pragma once
// The seventeen functions by which scripts make, style, show, read back and remove their own
// texts, kept by tag in the play state's modchartTexts. The styling and reading functions also
// reach the play state's own text fields by name (scoreTxt, …).
namespace kavrolua {

class VandroLua;

class TextFunctions {
public:
    static void implement(VandroLua& script);
};

} // namespace kavrolua
