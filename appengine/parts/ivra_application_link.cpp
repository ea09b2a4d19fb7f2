/*
 * Keeps one unowned pointer to the current link and gives the adjustment and interrupt hooks empty
 * bodies, so a link overrides only those it serves.
 */
#include "ivra_application_link.h"

namespace {
IvraApplicationLink* ivraApplicationLinkInstance = nullptr;
} // namespace

IvraApplicationLink::~IvraApplicationLink()
{
    // Destroying a link that another has replaced must leave the newer one installed.
    if (ivraApplicationLinkInstance == this)
        ivraApplicationLinkInstance = nullptr;
}

IvraApplicationLink* IvraApplicationLink::get()
{
    return ivraApplicationLinkInstance;
}

void IvraApplicationLink::install(IvraApplicationLink* link)
{
    ivraApplicationLinkInstance = link;
}

void IvraApplicationLink::sendIvraSeamAdjustmentEvent(IvraSeamAdjustmentData const&) {}

void IvraApplicationLink::sendIvraModuleAdjustmentEvent(IvraModuleAdjustmentData const&) {}

void IvraApplicationLink::sendIvraResetAdjustmentEvent(IvraResetAdjustmentData const&) {}

void IvraApplicationLink::sendIvraInterruptEvent(IvraInterruptData const&) {}
