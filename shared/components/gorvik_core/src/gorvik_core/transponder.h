#pragma once

class TransponderList;

// An observer connected to one TransponderList: the list calls test() with
// every signal sent through it, synchronously, in the signalling thread and
// with the list's lock held. A transponder leaves its list when destroyed;
// the list must outlive every transponder still connected to it.
class Transponder
{
public:
    // The base of every signal sent through a list; receivers find out the
    // kind by a dynamic cast.
    class Signal
    {
    public:
        virtual ~Signal();
    };

    Transponder() = default;
    virtual ~Transponder();
    Transponder(Transponder const&) = delete;
    Transponder& operator=(Transponder const&) = delete;

    // Called for every signal of the list. It may disconnect this transponder
    // and connect or disconnect others on the same list.
    virtual void test(Signal const& signal) = 0;

    // Joins the list, leaving any list joined before.
    void connect(TransponderList& list);
    // Leaves the list; nothing when not connected.
    void disconnect();

private:
    TransponderList* m_list = nullptr;
};
