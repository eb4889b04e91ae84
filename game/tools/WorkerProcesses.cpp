/*
 * Forks workers that draw job numbers from a shared counter and send each result through one pipe
 * to the parent, which hands it on as it arrives. The counter and the pipe have to exist before
 * the first fork, since that is how the workers come to share them. Once the pipe has ended, the
 * parent collects the exit statuses and throws if a worker failed or a result is missing.
 */
#include "game/tools/WorkerProcesses.hpp"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <climits>

namespace {

// The largest record, 504 bytes where an int takes 4. Only the part in use is sent: a 32-byte
// result travels as 36 bytes.
constexpr std::size_t recordSize = sizeof(int) + WorkerProcesses::maxResultSize;
// Writes of at most PIPE_BUF bytes reach the pipe whole, so workers never interleave records.
static_assert(recordSize <= PIPE_BUF);
static_assert(std::atomic<int>::is_always_lock_free, "the job counter is shared between processes");

// The number of the next job, in memory the workers share.
class SharedCounter {
public:
    SharedCounter() {
        // MAP_SHARED keeps this memory common after a fork; in ordinary memory each worker would
        // count on its own copy and run all the jobs.
        memory_ = ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE,
                         MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory_ == MAP_FAILED) {
            throw std::runtime_error("cannot share memory with worker processes: " +
                                     std::string(std::strerror(errno)));
        }
        next_ = std::construct_at(static_cast<std::atomic<int>*>(memory_), 0);
    }
    ~SharedCounter() { ::munmap(memory_, sizeof(std::atomic<int>)); }
    SharedCounter(const SharedCounter&) = delete;
    SharedCounter& operator=(const SharedCounter&) = delete;

    // The atomic addition gives each caller a different number, and relaxed order is enough
    // because no other data is passed along with it. The count runs past the last job: with 5 jobs
    // and 2 workers, the numbers 5 and 6 tell the workers to stop.
    int Take() { return next_->fetch_add(1, std::memory_order_relaxed); }

private:
    void* memory_ = nullptr;
    std::atomic<int>* next_ = nullptr;
};

class Pipe {
public:
    Pipe() {
        if (::pipe(ends_.data()) != 0) {
            throw std::runtime_error("cannot open a pipe to worker processes: " +
                                     std::string(std::strerror(errno)));
        }
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    int read() const { return ends_[0]; }
    int write() const { return ends_[1]; }
    void CloseRead() { Close(ends_[0]); }
    void CloseWrite() { Close(ends_[1]); }

private:
    static void Close(int& end) {
        // -1 marks a closed end, so the destructor does not close it a second time, when the
        // system may have given its number to another file.
        if (end >= 0) {
            ::close(end);
            end = -1;
        }
    }
    std::array<int, 2> ends_{-1, -1};
};

bool WriteAll(int fd, const std::byte* data, std::size_t size) {
    while (size > 0) {
        // A write can be interrupted by a signal or take only part of the data; the loop then goes
        // on with what is left.
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The bytes read: size, or fewer at the end of the pipe (0 when it ended before the record).
std::size_t ReadAll(int fd, std::byte* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, data + done, size - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // The end of the pipe and a read error look alike to the caller: a count below size.
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

// A worker's life: jobs until none is left, each result sent as it is ready. It ends with
// _exit: what it inherited (the parent's buffers, handlers and objects) is the parent's to end.
[[noreturn]] void Work(SharedCounter& counter, int count, int fd, std::size_t resultSize,
                       const std::function<void(int, void*)>& job) {
    int status = 0;
    int index = -1;
    try {
        std::array<std::byte, recordSize> record{};
        for (index = counter.Take(); index < count; index = counter.Take()) {
            // The job's number goes first, because records arrive in the order the jobs finish and
            // the parent has to tell them apart.
            std::memcpy(record.data(), &index, sizeof index);
            job(index, record.data() + sizeof index);
            if (!WriteAll(fd, record.data(), sizeof index + resultSize)) {
                status = 1;
                break;
            }
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "pillarhop: job %d failed in its worker process: %s\n", index, failure.what());
        status = 1;
    }
    // _exit does not flush the stdio buffers, so the failure message is pushed out first.
    std::fflush(stderr);
    ::_exit(status);
}

// Waits for every worker; the failures, described, or empty.
std::string Reap(const std::vector<pid_t>& workers) {
    std::string failures;
    for (const pid_t worker : workers) {
        int status = 0;
        while (::waitpid(worker, &status, 0) < 0 && errno == EINTR) {
        }
        // Exiting with 0 is the one good ending. A worker killed by a signal has no exit status,
        // which is why the text below asks for one or the other.
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            continue;
        }
        failures.append(failures.empty() ? "" : "; ");
        failures.append("worker " + std::to_string(worker));
        failures.append(WIFSIGNALED(status) ? " ended by signal " + std::to_string(WTERMSIG(status))
                                            : " exited with " + std::to_string(WEXITSTATUS(status)));
    }
    return failures;
}

}  // namespace

int WorkerProcesses::Count(int asked) {
    // hardware_concurrency may return 0 when the number is unknown, hence the floor of one.
    return asked > 0 ? asked : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void WorkerProcesses::Run(int count, int workers, std::size_t resultSize,
                          const std::function<void(int, void*)>& job,
                          const std::function<void(int, const void*)>& done) {
    if (count <= 0) {
        return;
    }
    // With 3 jobs, 8 workers become 3; a number of 0 or less becomes 1.
    workers = std::max(1, std::min(workers, count));
    SharedCounter counter;
    Pipe pipe;
    // Nothing buffered is written twice: once by this process and once by a worker's copy.
    std::fflush(nullptr);
    std::vector<pid_t> started;
    std::string failures;
    for (int w = 0; w < workers; ++w) {
        const pid_t worker = ::fork();
        if (worker == 0) {
            // A worker holding its own read end would keep the pipe open after the parent had
            // gone, and could wait forever on a full one.
            pipe.CloseRead();
            // Does not return, so the child never goes on in this loop to fork workers of its own.
            Work(counter, count, pipe.write(), resultSize, job);
        }
        if (worker < 0) {
            // Workers already started still play the jobs and their results are handed out; this
            // failure is thrown at the end.
            failures = "cannot start a worker process: " + std::string(std::strerror(errno));
            break;
        }
        started.push_back(worker);
    }
    // The pipe ends when the last worker has ended.
    pipe.CloseWrite();
    std::vector<bool> received(static_cast<std::size_t>(count), false);
    int results = 0;
    std::array<std::byte, recordSize> record{};
    const std::size_t size = sizeof(int) + resultSize;
    try {
        // Waits for a whole record. A record cut short ends the loop and is dropped, and then
        // shows as a missing result in the count below.
        while (ReadAll(pipe.read(), record.data(), size) == size) {
            int index = -1;
            std::memcpy(&index, record.data(), sizeof index);
            // The range is checked before the number serves as an index, and a second result for
            // the same job is refused, so done runs at most once for each job.
            if (index < 0 || index >= count || received[static_cast<std::size_t>(index)]) {
                throw std::runtime_error("a worker process sent a result for job " + std::to_string(index));
            }
            received[static_cast<std::size_t>(index)] = true;
            ++results;
            done(index, record.data() + sizeof index);
        }
    } catch (...) {
        for (const pid_t worker : started) {
            ::kill(worker, SIGTERM);
        }
        // Waiting after the signals leaves no zombie processes behind. The description of how they
        // ended is dropped, as the exception in flight is the one to report.
        Reap(started);
        throw;
    }
    const std::string ended = Reap(started);
    failures.append(failures.empty() || ended.empty() ? "" : "; ");
    failures.append(ended);
    if (!failures.empty() || results != count) {
        throw std::runtime_error("the worker processes did not finish every job (" + std::to_string(results) +
                                 " of " + std::to_string(count) + " done" +
                                 (failures.empty() ? std::string() : ": " + failures) + ")");
    }
}
