#pragma once

// Answers whether a key is held down at this moment. Keys are Qt::Key values.
class KeyState {
public:
    virtual ~KeyState() = default;
    virtual bool isKeyDown(int key) const = 0;
};
