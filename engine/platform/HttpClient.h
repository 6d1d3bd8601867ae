#pragma once
// The engine's HTTP client over libcurl. send() queues a request; one worker
// thread performs the requests in order; each answer is posted to the
// MainThreadQueue, so the request's callback runs on the main thread during
// a later frame step, with (this client, the response). The client retains
// each request (and so its callback target) until its answer is delivered.
//
// Only http:// and https:// addresses are fetched; redirects are not
// followed; a body larger than the limit fails the request.
//
//   HttpRequest* r = HttpRequest::create();
//   r->setUrl(url); r->setTag("wzgate.js");
//   r->setResponseCallback(this, &MyGate::OnHttpResGateInfo);
//   HttpClient::shared().send(r);
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class HttpRequest;

class HttpClient {
public:
    static HttpClient& shared();

    // Queues the request (retained until answered). Main thread.
    void send(HttpRequest* request);

    // Time-outs of later requests, in seconds: for the connection, and for
    // the whole transfer ("read"). Defaults 30 and 60.
    void setTimeoutForConnect(double seconds) { connectTimeout_ = seconds; }
    double getTimeoutForConnect() const { return connectTimeout_; }
    void setTimeoutForRead(double seconds) { readTimeout_ = seconds; }
    double getTimeoutForRead() const { return readTimeout_; }
    // Largest body accepted, in bytes (default 32 MiB).
    void setMaxResponseBytes(size_t bytes) { maxResponseBytes_ = bytes; }
    size_t getMaxResponseBytes() const { return maxResponseBytes_; }

    // Requests sent whose answer has not been delivered yet. Main thread.
    size_t pendingRequestCount() const { return inFlight_; }

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    struct Job;

private:
    HttpClient();
    void workerLoop();
    void deliver(Job& job);

    double connectTimeout_ = 30.0;
    double readTimeout_ = 60.0;
    size_t maxResponseBytes_ = 32u * 1024u * 1024u;
    size_t inFlight_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::unique_ptr<Job>> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
