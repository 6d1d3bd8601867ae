/*
 * Drives the shared HttpClient against a local server and checks what its callbacks deliver, when,
 * and on which thread. The fixture's get() sends a request whose callback is Listener::onResponse.
 * The answer then waits in MainThreadQueue until the test runs that queue, usually through
 * pumpUntil, and the listener copies it into an Answer for the test to inspect. Client and queue
 * are shared by all the tests, so each one has to end with no request pending and with the limits
 * put back.
 */
#include "platform/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "LocalHttpServer.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"
#include "scene/Director.h"
#include "scene/Scene.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

// A copy of what one callback saw, so that tests can look at it after the callback has returned.
// The request pointer holds no reference and serves only for comparison. A code of -1 means that
// no answer was recorded, as a failure without an HTTP status reports 0.
struct Answer {
    std::thread::id thread;
    bool succeeded = false;
    long code = -1;
    std::string body;
    std::string error;
    std::string tag;
    HttpRequest* request = nullptr;
};

// Reference-counted, as a callback target has to be kept alive by the request. The two optional
// pointers lead to variables of the test, which can therefore still read them once the listener is
// gone.
class Listener : public engine::Ref {
public:
    explicit Listener(bool* destroyed = nullptr, int* calls = nullptr) : destroyed_(destroyed), calls_(calls) {}
    ~Listener() override {
        if (destroyed_) *destroyed_ = true;
    }
    void onResponse(HttpClient* client, HttpResponse* response) {
        EXPECT_EQ(client, &HttpClient::shared());
        Answer a;
        a.thread = std::this_thread::get_id();
        a.succeeded = response->isSucceed();
        a.code = response->getResponseCode();
        a.body = response->getResponseDataString();
        a.error = response->getErrorBuffer();
        a.request = response->getHttpRequest();
        a.tag = a.request ? a.request->getTag() : "";
        answers.push_back(a);
        if (calls_) ++*calls_;
    }
    std::vector<Answer> answers;

private:
    bool* destroyed_;
    int* calls_;
};

// Steps frames (runs the main-thread queue) until the condition holds.
bool pumpUntil(const std::function<bool()>& done, double seconds = 10) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        // Callbacks run inside this call, on the test's own thread, so done() can read the
        // recorded answers without a lock.
        engine::MainThreadQueue::shared().runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(server_.port(), 0) << "local HTTP server did not start";
        // The fixture holds this first reference until the release in TearDown.
        listener_ = new Listener();
    }
    void TearDown() override {
        // Has to come first: a request still under way would deliver its answer during the next
        // test, and the limits below would change beneath it.
        EXPECT_TRUE(pumpUntil([] { return HttpClient::shared().pendingRequestCount() == 0; }));
        HttpClient::shared().setTimeoutForConnect(30);
        HttpClient::shared().setTimeoutForRead(60);
        HttpClient::shared().setMaxResponseBytes(32u * 1024u * 1024u);
        listener_->release();
        engine::AutoreleasePool::shared().drain();
    }
    // The returned request belongs to the autorelease pool, not to the caller, so the pointer
    // should not be used after the pool is drained.
    HttpRequest* get(const std::string& url, const std::string& tag = "t") {
        HttpRequest* r = HttpRequest::create();
        r->setUrl(url);
        r->setTag(tag);
        r->setResponseCallback(listener_, &Listener::onResponse);
        HttpClient::shared().send(r);
        return r;
    }
    // Returns the newest answer, and at once if there already is one, so a test that sends several
    // requests in turn has to clear the list before each. If the wait runs out, it returns a blank
    // Answer with code -1.
    Answer waitOne() {
        EXPECT_TRUE(pumpUntil([&] { return !listener_->answers.empty(); }));
        return listener_->answers.empty() ? Answer() : listener_->answers.back();
    }

    LocalHttpServer server_;
    Listener* listener_ = nullptr;
};

}  // namespace

TEST_F(HttpClientTest, SuccessIsDeliveredOnTheMainThreadInALaterStep) {
    HttpRequest* request = get(server_.url("/ok"), "get head img");
    // Sending must not call back from within send(), whatever the speed of the server.
    EXPECT_TRUE(listener_->answers.empty());
    EXPECT_EQ(HttpClient::shared().pendingRequestCount(), 1u);
    // Wait for the worker to finish without stepping a frame: nothing is
    // called until the main thread runs its queue.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (engine::MainThreadQueue::shared().pendingCount() == 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The worker has queued its answer by now, yet the callback has not run: delivery depends on
    // runPending alone.
    EXPECT_TRUE(listener_->answers.empty());
    engine::MainThreadQueue::shared().runPending();
    ASSERT_EQ(listener_->answers.size(), 1u);
    const Answer& a = listener_->answers[0];
    EXPECT_EQ(a.thread, std::this_thread::get_id());
    EXPECT_TRUE(a.succeeded);
    EXPECT_EQ(a.code, 200);
    EXPECT_EQ(a.body, "hello 世界");
    EXPECT_EQ(a.error, "");
    EXPECT_EQ(a.tag, "get head img");
    EXPECT_EQ(a.request, request);
    // The request counted as pending right after send and no longer does once delivered; TearDown
    // waits for this same zero.
    EXPECT_EQ(HttpClient::shared().pendingRequestCount(), 0u);
}

TEST_F(HttpClientTest, FailuresAreReportedWithStatusAndErrorText) {
    struct Case {
        const char* name;
        std::string url;
        double readTimeout;
        long code;
        const char* body;
        const char* errorPart;
    };
    // Nothing listens on this port, so the connection itself fails and there is no HTTP status to
    // report.
    const std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/ok";
    // Code 0 stands for a failure without an HTTP status, while the 404 row keeps both its status
    // and its body. The error parts leave out the first letter so that "Connect" and "connect", or
    // "Timed out" and "timed out", both match.
    const Case cases[] = {
        {"404", server_.url("/missing"), 60, 404, "not here", "404"},
        {"refused", refused, 60, 0, "", "onnect"},
        {"time-out", server_.url("/slow?ms=10000"), 0.5, 0, "", "imed out"},
        {"local file", "file:///etc/hostname", 60, 0, "", "unsupported"},
        {"empty address", "", 60, 0, "", "unsupported"},
    };
    for (const Case& c : cases) {
        // Without this, waitOne would return the previous row's answer straight away.
        listener_->answers.clear();
        HttpClient::shared().setTimeoutForRead(c.readTimeout);
        engine::LogCapture capture;
        auto started = std::chrono::steady_clock::now();
        get(c.url, c.name);
        Answer a = waitOne();
        double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_FALSE(a.succeeded) << c.name;
        EXPECT_EQ(a.code, c.code) << c.name;
        EXPECT_EQ(a.body, c.body) << c.name;
        EXPECT_NE(a.error.find(c.errorPart), std::string::npos) << c.name << ": " << a.error;
        EXPECT_EQ(a.tag, c.name);
        EXPECT_TRUE(capture.contains("failed")) << c.name;
        EXPECT_LT(took, 9.0) << c.name;  // the slow answer would take 10 s
    }
}

TEST_F(HttpClientTest, SlowAnswerWithinTheTimeOutSucceeds) {
    // The counterpart of the time-out row above: an answer 300 ms late is well inside 5 s and must
    // not count as a failure.
    HttpClient::shared().setTimeoutForRead(5);
    get(server_.url("/slow?ms=300"));
    Answer a = waitOne();
    EXPECT_TRUE(a.succeeded) << a.error;
    EXPECT_EQ(a.body, "slow");
}

TEST_F(HttpClientTest, RequestKeepsItsTargetAliveUntilAnswered) {
    bool destroyed = false;
    int calls = 0;
    Listener* target = new Listener(&destroyed, &calls);
    HttpRequest* r = HttpRequest::create();
    r->setUrl(server_.url("/slow?ms=100"));
    r->setResponseCallback(target, &Listener::onResponse);
    HttpClient::shared().send(r);
    engine::AutoreleasePool::shared().drain();  // the creator's reference to the request
    target->release();                          // the screen that asked is closed
    // Both outside references are gone here, so only the pending request can be keeping the target
    // alive.
    EXPECT_FALSE(destroyed);
    // The wait is for the destruction itself, which also shows that the request lets go of its
    // target once it is done.
    EXPECT_TRUE(pumpUntil([&] { return destroyed; }));
    // The answer still reached the target, which then went away with the request.
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, AnAnswerToANodeThatLeftTheSceneIsDropped) {
    struct Asker : engine::Node {
        int calls = 0;
        void onResponse(HttpClient*, HttpResponse*) { ++calls; }
    };
    engine::Scene* scene = engine::Scene::create();
    engine::Director::shared().runWithScene(scene);
    engine::Director::shared().step(0.03f);
    // The rule under test concerns leaving a running scene, so the scene has to be running before
    // the nodes are added.
    ASSERT_TRUE(scene->isRunning());
    Asker* shown = engine::createObject<Asker>();
    Asker* gone = engine::createObject<Asker>();
    scene->addChild(shown);
    scene->addChild(gone);
    for (Asker* a : {shown, gone}) {
        HttpRequest* r = HttpRequest::create();
        r->setUrl(server_.url("/slow?ms=50"));
        r->setResponseCallback(a, &Asker::onResponse);
        HttpClient::shared().send(r);
    }
    // Keeps the node alive past removeChild, so that its call count can still be read at the end.
    gone->retain();
    scene->removeChild(gone);  // its panel closed while the answer was on its way
    EXPECT_TRUE(pumpUntil([] { return HttpClient::shared().pendingRequestCount() == 0; }));
    // One more run delivers whatever may still be queued, so a count of zero below cannot just
    // mean "not yet".
    engine::MainThreadQueue::shared().runPending();
    // The control case: the same kind of request from a node still in the scene is answered, so
    // the other's silence comes from its removal.
    EXPECT_EQ(shown->calls, 1);
    EXPECT_EQ(gone->calls, 0);
    gone->release();
    // Clears the scene from the shared director, which would otherwise carry it into later tests.
    engine::Director::shared().reset();
}

TEST_F(HttpClientTest, AnswersArriveInOrderWithTheirTags) {
    get(server_.url("/echo?n=1"), "one");
    get(server_.url("/missing"), "two");
    get(server_.url("/gate"), "three");
    // Three requests are sent without waiting in between; the answers must come back in the order
    // of sending, the failed one in the middle included.
    EXPECT_TRUE(pumpUntil([&] { return listener_->answers.size() == 3; }));
    ASSERT_EQ(listener_->answers.size(), 3u);
    EXPECT_EQ(listener_->answers[0].tag, "one");
    // The echo is the method, the path and the body with spaces between them, so an empty body
    // leaves a space at the end.
    EXPECT_EQ(listener_->answers[0].body, "GET /echo?n=1 ");
    EXPECT_EQ(listener_->answers[1].tag, "two");
    EXPECT_EQ(listener_->answers[2].tag, "three");
    EXPECT_NE(listener_->answers[2].body.find("\"svrs\""), std::string::npos);
}

TEST_F(HttpClientTest, PostSendsTheBody) {
    HttpRequest* r = HttpRequest::create();
    r->setUrl(server_.url("/echo"));
    r->setRequestType(HttpRequest::Type::POST);
    const std::string body = "a=1&b=中";
    // The length is in bytes, not characters: "a=1&b=" is 6 and the Chinese character 3, which
    // makes 9.
    r->setRequestData(body.data(), body.size());
    r->setHeaders({"Content-Type: application/x-www-form-urlencoded"});
    r->setResponseCallback(listener_, &Listener::onResponse);
    HttpClient::shared().send(r);
    Answer a = waitOne();
    EXPECT_TRUE(a.succeeded);
    EXPECT_EQ(a.body, "POST /echo " + body);
}

TEST_F(HttpClientTest, OversizedBodyFailsAndLimitIsInclusive) {
    // A body of exactly 1000 bytes still fits, and one of 5000 does not. TearDown sets the limit
    // back to 32 MiB.
    HttpClient::shared().setMaxResponseBytes(1000);
    get(server_.url("/big?n=1000"), "fits");
    get(server_.url("/big?n=5000"), "too big");
    EXPECT_TRUE(pumpUntil([&] { return listener_->answers.size() == 2; }));
    ASSERT_EQ(listener_->answers.size(), 2u);
    EXPECT_TRUE(listener_->answers[0].succeeded);
    EXPECT_EQ(listener_->answers[0].body.size(), 1000u);
    EXPECT_FALSE(listener_->answers[1].succeeded);
    EXPECT_NE(listener_->answers[1].error.find("larger"), std::string::npos);
    // An oversized answer hands over nothing, not even the part that would have fitted.
    EXPECT_TRUE(listener_->answers[1].body.empty());
}

TEST_F(HttpClientTest, RequestWithoutCallbackOrNullIsHarmless) {
    engine::LogCapture capture;
    // A null request is logged and dropped, and it must not count as pending, or the wait at the
    // end would run out.
    HttpClient::shared().send(nullptr);
    EXPECT_TRUE(capture.contains("without a request"));
    HttpRequest* r = HttpRequest::create();
    r->setUrl(server_.url("/ok"));
    HttpClient::shared().send(r);
    // With no callback to watch, the pending count is the only sign that the request has finished.
    EXPECT_TRUE(pumpUntil([] { return HttpClient::shared().pendingRequestCount() == 0; }));
}
