/*
 * A key state for tests: a key is down from hold() until release() or releaseAll().
 */
#pragma once

#include "platform/KeyState.h"

#include <QSet>

class FakeKeyState final : public KeyState {
public:
    bool isKeyDown(int key) const override { return mDown.contains(key); }
    void hold(int key) { mDown.insert(key); }
    void release(int key) { mDown.remove(key); }
    void releaseAll() { mDown.clear(); }

private:
    QSet<int> mDown;
};
