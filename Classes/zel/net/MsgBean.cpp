#include "zel/net/MsgBean.h"

MsgBean::MsgBean() : deleteAfterDispatch(true), id(0), size(0) {}

MsgBean::~MsgBean() = default;

int MsgBean::GetSize() const { return size; }
