/*
 * Keeps the callback target retained, taking the new one before dropping the old in case both are
 * the same.
 */
#include "platform/HttpRequest.h"

namespace engine {

HttpRequest::~HttpRequest() {
    if (target_) target_->release();
}

void HttpRequest::setResponseCallback(Ref* target, HttpHandler handler) {
    if (target) target->retain();
    if (target_) target_->release();
    target_ = target;
    handler_ = handler;
}

}  // namespace engine
