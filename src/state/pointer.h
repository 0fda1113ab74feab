// The mouse pointer as the input layer keeps it. Owner: input (the main loop sets loopMouse).
#pragma once

#include <cstdint>

constexpr int POINTER_WIDTH = 8;   // pixels
constexpr int POINTER_HEIGHT = 12; // pixels

struct MouseState;   // input/input.h
struct DragRect;     // input/input.h
struct PointerShape; // input/input.h

// The movement found by the last readMouse that found one.
struct MouseMotion {
    int16_t dx; // change of x in pixels
    int16_t dy; // change of y in pixels
};

// The pixels under the pointer's area as they were before it was drawn there.
struct PointerSaveUnder {
    uint8_t pixels[POINTER_WIDTH * POINTER_HEIGHT]; // getPixel values, row-major
    int16_t x;                                      // left of the saved area, in pixels
    int16_t y;                                      // top of the saved area, in pixels
};

struct Pointer {
    MouseState* pointerRecord = nullptr; // the record initPointer made
    // Title bar of the active window, kept by the window manager; resetMouse makes it the first
    // time it finds a driver, and stays null without a mouse.
    DragRect* dragArea = nullptr;
    MouseState* loopMouse = nullptr;      // the record the main loop passes on
    MouseMotion mouseMotion = {0, 0};     // what readMouse gives when the pointer moved
    PointerShape* pointerShape = nullptr; // the loaded pointer image, null until loaded
    PointerSaveUnder pointerSaveUnder = {{}, 160, 100}; // the pixels under the pointer
};
