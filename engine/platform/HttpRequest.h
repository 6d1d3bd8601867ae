#pragma once
// One HTTP request for HttpClient: address, method, optional body and
// headers, a tag, and the answer callback as a target object and a member
// function of it. The request retains its target from setResponseCallback
// until the request itself is freed, and HttpClient retains the request
// until the answer has been delivered, so the target outlives the answer.
// A target that is a node gets the answer only while it is in the running
// scene: one that left it (a closed panel, a cell of a refreshed list) has
// its answer dropped. Do not change a request after it was sent. Main thread only.
#include <string>
#include <vector>

#include "base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

using HttpHandler = void (Ref::*)(HttpClient* client, HttpResponse* response);

// Turns a member of a class derived from Ref into an HttpHandler.
template <class T>
HttpHandler httpHandler(void (T::*member)(HttpClient*, HttpResponse*)) {
    return static_cast<HttpHandler>(member);
}

class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };

    static HttpRequest* create() { return createObject<HttpRequest>(); }
    HttpRequest() = default;
    ~HttpRequest() override;
    bool init() { return true; }

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    void setRequestData(const char* data, size_t size) { data_.assign(data, data + size); }
    const std::vector<char>& getRequestData() const { return data_; }
    // Extra header lines such as "Accept: application/json".
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

    // A null target or handler means no callback.
    void setResponseCallback(Ref* target, HttpHandler handler);
    template <class T>
    void setResponseCallback(T* target, void (T::*member)(HttpClient*, HttpResponse*)) {
        setResponseCallback(static_cast<Ref*>(target), target ? httpHandler(member) : nullptr);
    }
    Ref* getTarget() const { return target_; }
    HttpHandler getHandler() const { return handler_; }

private:
    std::string url_;
    Type type_ = Type::GET;
    std::vector<char> data_;
    std::vector<std::string> headers_;
    std::string tag_;
    Ref* target_ = nullptr;
    HttpHandler handler_ = nullptr;
};

}  // namespace engine
