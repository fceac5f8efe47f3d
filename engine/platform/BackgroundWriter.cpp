/*
 * Queues file writes and carries them out on one worker thread, in the order they were pushed.
 * Callers add a Job under the mutex and wake the thread; Loop takes the front job, writes it with
 * the mutex released, then takes the mutex again to settle the counts. The static functions share
 * one Writer, created at first use.
 */
#include "engine/platform/BackgroundWriter.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/platform/Files.h"

namespace engine {
namespace {

struct Job {
    std::filesystem::path path;
    std::vector<std::uint8_t> data;
    BackgroundWriter::OnError onError;
};

class Writer {
public:
    Writer() : _thread([this] { Loop(); }) {}
    ~Writer() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        // The thread leaves Loop only once the queue is empty, so the join waits until the jobs
        // still queued are written.
        _wake.notify_all();
        _thread.join();
    }
    void Push(Job job) {
        {
            std::lock_guard lock(_mutex);
            // A count and not a flag: with two writes of one path queued, the path stays pending
            // until the second has ended.
            ++_pending[job.path.string()];
            _pendingBytes += job.data.size();
            _jobs.push_back(std::move(job));
        }
        _wake.notify_all();
    }
    bool Pending(const std::filesystem::path& path) {
        std::lock_guard lock(_mutex);
        return _pending.count(path.string()) > 0;
    }
    std::size_t PendingBytes() {
        std::lock_guard lock(_mutex);
        return _pendingBytes;
    }
    void Flush() {
        std::unique_lock lock(_mutex);
        // An empty queue is not enough, since the last job has left it while it is still being
        // written; _busy covers that time.
        _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
    }

private:
    void Loop() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
            if (_jobs.empty()) return;  // stopping, and nothing left to write
            Job job = std::move(_jobs.front());
            _jobs.pop_front();
            _busy = true;
            lock.unlock();
            std::string error;
            int errorNumber = 0;
            const bool ok = WriteFileAtomically(job.path, job.data.data(), job.data.size(), error, errorNumber);
            // Runs on the worker thread without the mutex, so the callback may queue another
            // write. It must not call Flush, which would wait for this very job to end.
            if (!ok && job.onError) job.onError(error, errorNumber);
            lock.lock();
            _pendingBytes -= job.data.size();
            if (--_pending[job.path.string()] == 0) _pending.erase(job.path.string());
            _busy = false;
            if (_jobs.empty()) _idle.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake, _idle;
    std::deque<Job> _jobs;
    std::map<std::string, int> _pending;
    std::size_t _pendingBytes = 0;
    bool _busy = false;
    bool _stop = false;
    // Declared last: members are built in order, and Loop uses the mutex, queue and flags above as
    // soon as the thread starts.
    std::thread _thread;
};

Writer& Instance() {
    static Writer writer;
    return writer;
}

}  // namespace

void BackgroundWriter::Write(std::filesystem::path path, std::vector<std::uint8_t> data, OnError onError) {
    Instance().Push({std::move(path), std::move(data), std::move(onError)});
}

bool BackgroundWriter::Pending(const std::filesystem::path& path) { return Instance().Pending(path); }

std::size_t BackgroundWriter::PendingBytes() { return Instance().PendingBytes(); }

void BackgroundWriter::Flush() { Instance().Flush(); }

}  // namespace engine
