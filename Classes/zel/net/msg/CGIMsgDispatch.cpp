/*
 * The out-of-line destructor gives the handler interface's otherwise inline virtuals one defining
 * source file.
 */
#include "zel/net/msg/CGIMsgDispatch.h"

CGIMsgDispatch::~CGIMsgDispatch() = default;
