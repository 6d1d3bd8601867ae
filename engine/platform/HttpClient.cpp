/*
 * Carries HTTP requests from the main thread to one worker thread and brings each answer back.
 * send() copies the request into a Job, workerLoop() takes jobs in order and perform() fills in
 * their results, and a posted task runs deliver(), which builds the response and calls the
 * handler. A Job is owned by one stage at a time, so its fields need no lock. mutex_ covers the
 * queue, the stop flag and the start of the worker.
 */
#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <atomic>

#include "base/CalleeGuard.h"
#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"
#include "scene/Node.h"

namespace engine {

// Everything the worker needs, copied from the request on the main thread,
// so the worker never touches reference-counted objects.
struct HttpClient::Job {
    // Retained; released on the main thread when the answer was delivered,
    // or when an undelivered job is dropped (queue cleared, shutdown).
    HttpRequest* request = nullptr;
    std::string url;
    bool post = false;
    std::vector<char> body;
    std::vector<std::string> headers;
    long connectTimeoutMs = 0;
    long readTimeoutMs = 0;
    size_t maxBytes = 0;
    // Points at an atomic, so the progress callback can read it in mid-transfer without taking the
    // client's mutex.
    const std::atomic<bool>* stopping = nullptr;

    // Results.
    bool succeeded = false;
    long status = 0;
    std::vector<char> data;
    std::string error;
    // Tells an abort made by writeBody apart from other transfer errors, because curl reports only
    // a failed write.
    bool tooLarge = false;

    Job() = default;
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    // deliver() sets request to null before its own release, so a delivered job releases nothing
    // here and the count drops once.
    ~Job() {
        if (request) request->release();
    }
};

namespace {

// Twin of stopping_ for the transfer callbacks: stopping_ is read under the mutex by the waiting
// worker, this one without a lock while curl is running.
std::atomic<bool> g_stopping{false};

// curl calls this for each piece of the body. With maxBytes 100 and 90 bytes held, a piece of 10
// is kept, while one of 11 sets tooLarge and stores nothing.
size_t writeBody(char* ptr, size_t size, size_t count, void* user) {
    auto* job = static_cast<HttpClient::Job*>(user);
    size_t bytes = size * count;
    if (job->data.size() + bytes > job->maxBytes) {
        job->tooLarge = true;
        return 0;  // aborts the transfer
    }
    job->data.insert(job->data.end(), ptr, ptr + bytes);
    return bytes;
}

// A non-zero result makes curl abort, so the destructor's join need not wait for a slow transfer
// to reach its time-out.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* job = static_cast<HttpClient::Job*>(user);
    return job->stopping->load() ? 1 : 0;
}

bool hasWebScheme(const std::string& url) {
    auto startsWith = [&](const char* prefix) {
        size_t n = std::char_traits<char>::length(prefix);
        if (url.size() < n) return false;
        for (size_t i = 0; i < n; ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != prefix[i]) return false;
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

// Runs on the worker and leaves either succeeded set or a text in error. The early returns keep
// status at 0.
void perform(HttpClient::Job& job) {
    if (!hasWebScheme(job.url)) {
        job.error = "unsupported address: " + job.url;
        return;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        job.error = "cannot create a transfer";
        return;
    }
    // curl writes here during the transfer, so the buffer must live until the handle is cleaned
    // up. An empty first byte later means that curl gave no details.
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_slist* headerList = nullptr;
    for (const std::string& h : job.headers) headerList = curl_slist_append(headerList, h.c_str());

    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for time-outs, which would not suit a transfer outside the
    // main thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, job.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, job.readTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &job);
    // Progress callbacks are off by default; without this onProgress would not run.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &job);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    if (headerList) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
    if (job.post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // curl keeps this pointer without copying the bytes, so job.body must stay unchanged until
        // the transfer ends. The size is given separately because the body has no terminator and
        // may contain NULs.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
    }

    CURLcode code = curl_easy_perform(curl);
    // Read before the result is checked, so a transfer that broke off after its headers still
    // reports its status: an oversized body can fail with 200.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &job.status);
    if (code != CURLE_OK) {
        if (job.tooLarge) {
            job.error = "response larger than " + std::to_string(job.maxBytes) + " bytes";
        } else {
            job.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
        }
        // A partial body is dropped. A complete answer outside 2xx, such as a 404, fails too but
        // keeps its body for the handler.
        job.data.clear();
    } else if (job.status < 200 || job.status > 299) {
        job.error = "HTTP status " + std::to_string(job.status);
    } else {
        job.succeeded = true;
    }
    curl_slist_free_all(headerList);
    curl_easy_cleanup(curl);
}

// Negative values and NaN give 0. 0.0004 s is 0.4 ms and is raised to 1, since rounding down to 0
// would remove the limit. The cap of 2000000000 fits a 32-bit long.
long toMilliseconds(double seconds) {
    if (!(seconds > 0)) return 0;  // curl: 0 = no limit / default
    double ms = seconds * 1000.0;
    return ms > 2e9 ? 2000000000L : static_cast<long>(ms < 1 ? 1 : ms);
}

}  // namespace

HttpClient& HttpClient::shared() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    // Made first so that it outlives the client at exit.
    MainThreadQueue::shared();
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

// The flag is set under the mutex so the worker cannot miss the wake-up between its check and its
// wait. g_stopping then ends a running transfer, and the queue is cleared only after the join.
HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    g_stopping = true;
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    queue_.clear();
}

void HttpClient::send(HttpRequest* request) {
    if (!request) {
        log("HttpClient: send without a request");
        return;
    }
    auto job = std::make_unique<Job>();
    request->retain();
    job->request = request;
    job->url = request->getUrl();
    job->post = request->getRequestType() == HttpRequest::Type::POST;
    job->body = request->getRequestData();
    job->headers = request->getHeaders();
    job->connectTimeoutMs = toMilliseconds(connectTimeout_);
    job->readTimeoutMs = toMilliseconds(readTimeout_);
    job->maxBytes = maxResponseBytes_;
    job->stopping = &g_stopping;
    // Counted here and taken off in deliver(), both on the main thread, so no lock is needed.
    ++inFlight_;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(job));
        // The first send starts the thread. It blocks on mutex_ until this block ends, then finds
        // the job already queued.
        if (!worker_.joinable()) worker_ = std::thread(&HttpClient::workerLoop, this);
    }
    wake_.notify_one();
}

void HttpClient::workerLoop() {
    for (;;) {
        std::unique_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Tested before the queue is used, so jobs still waiting at shutdown are not started.
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        perform(*job);
        // The posted task holds the only reference, so the job (and the
        // request it retains) is released on the main thread.
        std::shared_ptr<Job> done(std::move(job));
        MainThreadQueue::shared().post([this, done = std::move(done)] { deliver(*done); });
    }
}

// The count drops before the handler runs, so a handler asking for pendingRequestCount() no longer
// sees its own request.
void HttpClient::deliver(Job& job) {
    HttpRequest* request = job.request;
    if (!request) return;
    if (inFlight_ > 0) --inFlight_;
    if (!job.succeeded) {
        log("HttpClient: %s failed: %s", job.url.c_str(), job.error.c_str());
    }
    HttpResponse* response = new HttpResponse(request);
    response->setSucceed(job.succeeded);
    response->setResponseCode(job.status);
    response->setResponseData(std::move(job.data));
    response->setErrorBuffer(job.error);
    Ref* target = request->getTarget();
    HttpHandler handler = request->getHandler();
    // A null target or one that is not a node gives null here and goes on to callGuarded; the
    // scene test applies to nodes only.
    auto* node = dynamic_cast<Node*>(target);
    if (node != nullptr && !node->isRunning()) {
        // The screen object that asked has left the scene (a closed panel,
        // a list cell freed by a refresh): its answer has nobody to go to.
        logDebug("HttpClient: %s answered after its target left the scene; dropped", job.url.c_str());
    } else {
        callGuarded(target, handler, this, response);
    }
    response->release();
    job.request = nullptr;
    request->release();
}

}  // namespace engine
