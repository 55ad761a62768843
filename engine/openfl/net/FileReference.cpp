/*
 * Runs file dialogs on worker threads and brings their results back to the main thread as events.
 * browse() and save() build a request and pass it to start(), which registers the reference under
 * a fresh id and launches the worker. The worker knows only that id and queues a Finished record
 * under a lock; pump() later matches the id to its reference, updates it and dispatches the event.
 * load() reads on the calling thread but reports through the same queue, so its event also waits
 * for pump().
 */
#include "openfl/net/FileReference.hpp"

#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "openfl/net/FileFilter.hpp"
#include "sys/io/File.hpp"

#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace openfl {

namespace {

// What a worker (or load) hands to the main thread. Plain C++ only: script values and
// references are touched on the main thread alone.
struct Finished {
    uint64_t id;
    // Points at a string literal, so it stays valid however long the record is queued.
    const char* type; // the event to send
    std::string path;
    std::string reason;
};

std::mutex finishedLock;
std::deque<Finished> finished;

void post(Finished f) {
    std::lock_guard<std::mutex> hold(finishedLock);
    finished.push_back(std::move(f));
}

// References waiting for their result, kept alive until it is sent. Main thread only.
std::map<uint64_t, hx::Ref<FileReference>>& waiting() {
    static std::map<uint64_t, hx::Ref<FileReference>> all;
    return all;
}
uint64_t lastId = 0;

// Ids count up from 1 and are not reused. There is no lock on the map or the counter, so this must
// stay on the main thread.
uint64_t await(FileReference* ref) {
    waiting()[++lastId] = ref;
    return lastId;
}

// Sends ioError; with not even the memory for that, the reference keeps waiting.
void failed(uint64_t id, const char* reason) noexcept {
    try {
        post({id, "ioError", {}, reason});
    } catch (...) {
    }
}

Finished outcomeOf(uint64_t id, const FileDialog::Result& r) {
    switch (r.outcome) {
    case FileDialog::Outcome::Selected:
        return {id, "select", r.path, {}};
    case FileDialog::Outcome::Cancelled:
        return {id, "cancel", {}, {}};
    case FileDialog::Outcome::Failed:
        break;
    }
    return {id, "ioError", {}, r.reason};
}

// "/home/a/level.json" gives "level.json"; a path with no slash is returned whole.
hx::String fileName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return hx::String(slash == std::string::npos ? path : path.substr(slash + 1));
}

} // namespace

void FileReference::start(FileDialog::Request request, std::string text) {
    busy_ = true;
    const uint64_t id = await(this);
    // Everything is captured by value and `this` is left out, so the worker shares nothing with
    // the reference.
    auto work = [id, request = std::move(request), text = std::move(text)] {
        // Whatever goes wrong here is the dialog's error: an exception leaving a detached
        // thread would end the game.
        try {
            Finished result = outcomeOf(id, FileDialog::run(request));
            // Written before the result is posted: if the write throws, the catch below reports
            // ioError and no "select" goes out.
            if (request.save && !result.path.empty()) sys::File::saveContent(hx::String(result.path), hx::String(text));
            post(std::move(result));
        } catch (const std::exception& e) {
            failed(id, e.what());
        } catch (...) {
            failed(id, "the file dialog failed");
        }
    };
    try {
        std::thread(std::move(work)).detach();
    } catch (const std::exception& e) {
        failed(id, e.what()); // no thread to run it on
    }
}

bool FileReference::browse(const hx::Ref<hx::Array>& typeFilter) {
    if (busy_) return false;
    FileDialog::Request request;
    // Items that are not a FileFilter are skipped.
    if (typeFilter)
        for (const hx::Dynamic& item : typeFilter->items)
            if (auto* f = item.as<FileFilter>()) request.filters.push_back({f->description.str(), f->patterns()});
    start(std::move(request), {});
    return true;
}

void FileReference::save(const hx::Dynamic& data, const hx::String& defaultFileName) {
    if (busy_) return;
    FileDialog::Request request;
    request.save = true;
    request.proposedName = defaultFileName.str();
    size_t dot = request.proposedName.find_last_of('.');
    // "song.json" gives the filter "JSON" with "*.json"; "song" and "song." have no extension and
    // give none.
    if (dot != std::string::npos && dot + 1 < request.proposedName.size()) {
        std::string extension = request.proposedName.substr(dot + 1);
        request.filters.push_back({hx::String(extension).toUpperCase().str(), {std::string("*.") + extension}});
    }
    this->data = data.toString();
    start(std::move(request), this->data.str());
}

void FileReference::load() {
    const uint64_t id = await(this);
    try {
        data = sys::File::getContent(path_);
        post({id, "complete", {}, {}});
    } catch (const hx::Exception& e) {
        post({id, "ioError", {}, e.what()});
    }
}

void FileReference::pump() {
    std::deque<Finished> batch;
    {
        // The lock covers just the swap. Handlers run without it, so they may call load(), whose
        // post() takes the same lock; what they queue is sent by a later pump().
        std::lock_guard<std::mutex> hold(finishedLock);
        batch.swap(finished);
    }
    for (Finished& f : batch) {
        auto it = waiting().find(f.id);
        // Taken before the erase, which may drop the last other reference to the object.
        hx::Ref<FileReference> ref = it->second;
        waiting().erase(it);
        // Cleared before the event goes out, so a handler can open the next dialog at once.
        if (std::string_view(f.type) != "complete") ref->busy_ = false;
        if (!f.path.empty()) {
            ref->path_ = hx::String(f.path);
            ref->name = fileName(f.path);
        }
        if (!f.reason.empty()) std::fprintf(stderr, "FileReference: %s\n", f.reason.c_str());
        ref->dispatchEvent(hx::make<Event>(hx::String(f.type)));
    }
}

// Loads count too, as they wait in the same map. An entry is removed just before its event is
// sent, so a handler does not see its own.
int FileReference::pendingCount() {
    return static_cast<int>(waiting().size());
}

HX_REGISTER {
    hx::bind<FileReference>("openfl.net.FileReference")
        .extends<EventDispatcher>()
        .var("name", &FileReference::name)
        .var("data", &FileReference::data)
        .prop("__path", &FileReference::get___path)
        .method("browse", &FileReference::browse, hx::arg("typeFilter") = nullptr)
        .method("save", &FileReference::save, hx::arg("data"), hx::arg("defaultFileName") = nullptr)
        .method("load", &FileReference::load);
}

} // namespace openfl
