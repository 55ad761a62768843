#pragma once
// A worker that keeps every playing voice's buffers topped up, so a long frame on the
// main thread (a state loading its assets) does not starve the music.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace openfl {

class Voice;

class AudioPump {
public:
    AudioPump() = default;
    ~AudioPump() { stop(); }
    AudioPump(const AudioPump&) = delete;
    AudioPump& operator=(const AudioPump&) = delete;

    void start();
    void stop();
    // The pump forgets a voice by itself once its last owner lets it go.
    void add(const std::shared_ptr<Voice>& voice);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::vector<std::weak_ptr<Voice>> voices_;
    std::thread thread_;
};

} // namespace openfl
