// The engine suite's headless window, scene harness and fake Discord client, built into this
// binary too, so the start-up tests drive the real loop and the real presence socket.
#include "tests/engine/Headless.cpp"
#include "tests/engine/discord/FakeDiscordServer.cpp"
#include "tests/engine/flixel/SceneHarness.cpp"
