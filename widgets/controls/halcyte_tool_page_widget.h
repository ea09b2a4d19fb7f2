#pragma once

// What a page of a paged tool widget implements when it can hold edits that
// are not yet committed: before it is left, the paged widget asks the user
// to commit them, discard them or stay. Mixed into page widgets, which own
// it; GUI thread only.
class HalcyteToolPageWidget
{
public:
    virtual ~HalcyteToolPageWidget() = default;
    virtual bool hasUncommittedChanges() = 0;
    virtual void commit() = 0;
    virtual void cancel() = 0;
};
