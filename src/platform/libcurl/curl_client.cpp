/*
 * Runs HTTP requests on one background thread through curl's multi interface and hands their
 * results back to whoever calls `deliver`. `send` files an answer under the transfer's address and
 * gives the transfer to the worker, which prepares it, drives it and queues it as finished;
 * `deliver` then resolves the answer filed for it. The mutex guards just the two queues, since a
 * transfer passes from owner to owner.
 */
#include "online/http_client.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

namespace toehold {
namespace {

/// One request. It belongs to one thread at a time: the main thread, the worker, then the main thread again.
class Transfer {
public:
    explicit Transfer(HttpRequest request) : request_(std::move(request)) {}
    ~Transfer() {
        // Both calls accept null, so a transfer that was never prepared can be destroyed too. The
        // handle goes first because it still points to the headers.
        curl_easy_cleanup(handle);
        curl_slist_free_all(headers_);
    }

    // Called on the worker's thread. Curl keeps pointers to the JSON body and to this object
    // without copying them, so the transfer must stay at its address until its handle is done.
    void prepare() {
        handle = curl_easy_init();
        set(CURLOPT_URL, request_.url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_CONNECTTIMEOUT, patienceSeconds);
        set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        set(CURLOPT_LOW_SPEED_TIME, patienceSeconds);
        set(CURLOPT_WRITEFUNCTION, &Transfer::receive);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_CUSTOMREQUEST, request_.method.c_str());
        // Post fields alone would make curl send a POST; the custom method set above keeps the
        // word PUT.
        if (request_.method == "POST" || request_.method == "PUT") {
            set(CURLOPT_POSTFIELDS, request_.json.c_str());
            headers_ = curl_slist_append(headers_, "Content-Type: application/json");
        }
        if (!request_.token.empty())
            headers_ = curl_slist_append(headers_, ("Authorization: Bearer " + request_.token).c_str());
        set(CURLOPT_HTTPHEADER, headers_);
        if (!request_.saveAs.empty()) file_.open(request_.saveAs, std::ios::binary);
    }

    void finish(CURLcode code) {
        long status = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        // Closing flushes the file before anyone learns that the download is complete.
        file_.close();
        if (code != CURLE_OK) result = RequestFailure(curl_easy_strerror(code));
        else if (status / 100 != 2)
            result = RequestFailure(fmt::format("HTTP {} {}", status, reasonGiven()), static_cast<int>(status));
        else result = std::move(body_);
    }

    CURL* handle = nullptr;
    Result<std::string> result = RequestFailure("unfinished");

private:
    // Limits the connecting, and also how long a transfer may crawl below one byte a second. A
    // long download that keeps moving is not cut off.
    static constexpr long patienceSeconds = 20;

    // Curl reads the value as a variadic argument, so its type must be exactly what the option
    // expects: `1L`, not `1`.
    template <class Value> void set(CURLoption option, Value value) { curl_easy_setopt(handle, option, value); }

    // Returning 0 for a block that has bytes makes curl abort the transfer with a write error.
    // With a `maxSize` of 100, a first block of 60 bytes is kept, and a second one brings the
    // count to 120 and is refused whole.
    static std::size_t receive(const char* data, std::size_t, std::size_t size, Transfer* self) {
        self->received_ += static_cast<std::int64_t>(size);
        if (self->received_ > self->request_.maxSize) return 0;
        if (self->request_.saveAs.empty()) self->body_.append(data, size);
        else if (!self->file_.write(data, static_cast<std::streamsize>(size))) return 0;
        if (self->request_.bytes) *self->request_.bytes = self->received_;
        return size;
    }

    std::string reasonGiven() const {
        // The parse is told not to throw. A body that is no JSON object, or has no text under
        // "error", gives an empty reason.
        const auto json = nlohmann::json::parse(body_, nullptr, false);
        const auto reason = json.find("error");
        return reason != json.end() && reason->is_string() ? reason->get<std::string>() : "";
    }

    HttpRequest request_;
    curl_slist* headers_ = nullptr;
    std::string body_;
    std::ofstream file_;
    std::int64_t received_ = 0;
};

/// The thread that runs every transfer.
class Worker {
public:
    using Transfers = std::vector<std::unique_ptr<Transfer>>;

    Worker() : multi_(startCurl()), thread_([this] { run(); }) {}
    ~Worker() {
        // The flag must be set before the wakeup, or the thread could go back to sleep. The multi
        // handle may go only after the join, as the thread uses it until then.
        stopping_ = true;
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
    }

    void start(std::unique_ptr<Transfer> transfer) {
        const std::scoped_lock lock(mutex_);
        starting_.push_back(std::move(transfer));
        curl_multi_wakeup(multi_);
    }

    Transfers takeFinished() { return take(finished_); }

private:
    static CURLM* startCurl() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return curl_multi_init();
    }

    Transfers take(Transfers& from) {
        const std::scoped_lock lock(mutex_);
        return std::exchange(from, {});
    }

    void run() {
        Transfers running;
        while (!stopping_) {
            for (auto& transfer : take(starting_)) {
                transfer->prepare();
                curl_multi_add_handle(multi_, running.emplace_back(std::move(transfer))->handle);
            }
            int count = 0;
            curl_multi_perform(multi_, &count);
            while (const CURLMsg* ended = curl_multi_info_read(multi_, &count)) {
                // `finish` comes before the removal because curl's message, and the result in it,
                // does not outlive the removal of its handle.
                const auto transfer = std::ranges::find(running, ended->easy_handle, &Transfer::handle);
                (*transfer)->finish(ended->data.result);
                curl_multi_remove_handle(multi_, (*transfer)->handle);
                const std::scoped_lock lock(mutex_);
                finished_.push_back(std::move(*transfer));
                running.erase(transfer);
            }
            // Sleeps until a socket has news, a wakeup comes or a second has passed. A wakeup sent
            // just before the poll still ends it at once, so a new transfer does not wait.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        for (const auto& transfer : running) curl_multi_remove_handle(multi_, transfer->handle);
    }

    CURLM* multi_;
    std::mutex mutex_;
    Transfers starting_, finished_;
    std::atomic<bool> stopping_ = false;
    // Declared last because the thread starts at once and uses the members above.
    std::thread thread_;
};

class CurlClient final : public HttpClient {
public:
    ~CurlClient() override {
        for (const auto& [transfer, answer] : answers_) answer.resolve(RequestFailure("the game is closing"));
    }

    Answer<std::string> send(HttpRequest request) override {
        auto transfer = std::make_unique<Transfer>(std::move(request));
        // Filed before the worker gets the transfer, since `deliver` counts on finding an entry
        // for each finished one.
        const Answer<std::string> answer = answers_[transfer.get()];
        worker_.start(std::move(transfer));
        return answer;
    }

    void deliver() override {
        for (const auto& transfer : worker_.takeFinished())
            answers_.extract(transfer.get()).mapped().resolve(std::move(transfer->result));
    }

    bool isBusy() const override { return !answers_.empty(); }

private:
    Worker worker_;
    std::map<const Transfer*, Answer<std::string>> answers_;
};

[[maybe_unused]] const auto registered =
    HttpClient::make = []() -> std::unique_ptr<HttpClient> { return std::make_unique<CurlClient>(); };

} // namespace
} // namespace toehold
