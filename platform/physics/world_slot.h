#pragma once
// A component's record inside a subsystem's world (physics, navigation). Copying a component,
// as copying its object does, gives an empty slot: the copy registers itself when enabled.

namespace qt {

template <class Record> class WorldSlot {
  public:
    WorldSlot() = default;
    WorldSlot(const WorldSlot&) {}
    WorldSlot& operator=(const WorldSlot&) { return *this; }

    Record* get() const { return record_; }
    void set(Record* record) { record_ = record; }

  private:
    Record* record_ = nullptr;
};

} // namespace qt
