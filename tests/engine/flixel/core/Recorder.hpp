#pragma once
// Objects that write what happens to them into a shared log, for order tests.
#include "flixel/FlxBasic.hpp"

#include <string>
#include <vector>

namespace core_tests {

using Log = std::vector<std::string>;

class Recorder : public flixel::FlxBasic {
public:
    Recorder(Log& log, std::string name) : log(log), name(std::move(name)) {}
    void update(double) override { log.push_back(name + ".update"); }
    void draw() override { log.push_back(name + ".draw"); }
    void destroy() override {
        log.push_back(name + ".destroy");
        FlxBasic::destroy();
    }

    Log& log;
    std::string name;
};

} // namespace core_tests
