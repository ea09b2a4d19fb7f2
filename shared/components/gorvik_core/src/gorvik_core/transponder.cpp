#include "transponder.h"
#include "transponder_list.h"

Transponder::Signal::~Signal() = default;

Transponder::~Transponder()
{
    disconnect();
}

void Transponder::connect(TransponderList& list)
{
    if (m_list == &list)
        return;
    // Staying in a former list would leave it a dangling member.
    disconnect();
    m_list = &list;
    list.add(*this);
}

void Transponder::disconnect()
{
    if (!m_list)
        return;
    m_list->remove(*this);
    m_list = nullptr;
}
