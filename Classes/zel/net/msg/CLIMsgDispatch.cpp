/*
 * The out-of-line destructor gives the login handler interface's otherwise inline virtuals one
 * defining source file.
 */
#include "zel/net/msg/CLIMsgDispatch.h"

CLIMsgDispatch::~CLIMsgDispatch() = default;
