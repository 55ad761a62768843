/*
 * Checks that reference counted objects never share memory while slots are freed and reused. Each
 * test creates and drops many groups of objects of different sizes, at random or across threads,
 * and then has the surviving objects compare their bytes with their own mark. An overlap shows as
 * a foreign byte.
 */
#include "hx/Object.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace {

// An object that fills its whole body with a pattern, so an overlapping slot shows.
template <size_t N> class Filled : public hx::Object {
public:
    explicit Filled(unsigned char mark) : mark_(mark) { std::memset(body_.data(), mark, N); }
    bool intact() const {
        for (unsigned char c : body_)
            if (c != mark_) return false;
        return true;
    }

private:
    unsigned char mark_;
    std::array<unsigned char, N> body_;
};

// Sizes on both sides of the size steps, and one past the largest pooled size.
struct Mixed {
    // All six objects carry the same mark, and dropping a Mixed releases one object of each size.
    explicit Mixed(unsigned char mark) : a(hx::make<Filled<1>>(mark)), b(hx::make<Filled<8>>(mark)),
                                         c(hx::make<Filled<24>>(mark)), d(hx::make<Filled<100>>(mark)),
                                         e(hx::make<Filled<480>>(mark)), f(hx::make<Filled<600>>(mark)) {}
    bool intact() const { return a->intact() && b->intact() && c->intact() && d->intact() && e->intact() && f->intact(); }
    hx::Ref<Filled<1>> a;
    hx::Ref<Filled<8>> b;
    hx::Ref<Filled<24>> c;
    hx::Ref<Filled<100>> d;
    hx::Ref<Filled<480>> e;
    hx::Ref<Filled<600>> f;
};

bool allIntact(const std::vector<Mixed>& live) {
    for (const Mixed& m : live)
        if (!m.intact()) return false;
    return true;
}

} // namespace

TEST(ObjectMemory, ObjectsOfEverySizeKeepTheirOwnMemoryThroughReuse) {
    // The fixed seed repeats the same sequence in each run. About one round in three removes, so
    // the list keeps growing while freed slots are reused.
    std::mt19937 random(7);
    std::vector<Mixed> live;
    for (int round = 0; round < 20000; ++round) {
        if (!live.empty() && random() % 3 == 0) {
            // Swapping with the last element lets any element be dropped without moving the
            // others.
            std::swap(live[random() % live.size()], live.back());
            live.pop_back();
        } else {
            live.emplace_back(static_cast<unsigned char>(round));
        }
    }
    EXPECT_TRUE(allIntact(live));
}

TEST(ObjectMemory, ObjectsMayBeFreedOnAnotherThread) {
    std::vector<Mixed> fromWorker;
    // The join comes before any other use of the vector, so no two threads touch it at once, and
    // the objects outlive the thread that made them.
    std::thread([&] {
        for (int i = 0; i < 2000; ++i)
            fromWorker.emplace_back(static_cast<unsigned char>(i));
    }).join();
    std::vector<Mixed> fromMain;
    for (int i = 0; i < 2000; ++i)
        fromMain.emplace_back(static_cast<unsigned char>(i + 1));
    std::thread([&] { fromMain.clear(); }).join();
    // These 1000 groups were made on the worker and are freed on this thread.
    fromWorker.erase(fromWorker.begin() + 1000, fromWorker.end());
    // Slots freed here and there are handed out again; none may overlap a live object.
    for (int i = 0; i < 2000; ++i)
        fromWorker.emplace_back(static_cast<unsigned char>(i + 2));
    std::thread([&] {
        for (int i = 0; i < 2000; ++i)
            fromMain.emplace_back(static_cast<unsigned char>(i + 3));
    }).join();
    EXPECT_TRUE(allIntact(fromWorker));
    EXPECT_TRUE(allIntact(fromMain));
}
