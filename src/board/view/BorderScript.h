#pragma once
// BorderScript: one of the two frames around the board, the inner one on the picture's edge and
// the outer one a quarter taller and wider around it. It is responsible for laying out its four
// lines and four corners for the piece count's frame preset, and for handing the board the frame's
// extent, from which the board's margin cells come. Positions are in the frame container's units:
// board units on high-resolution devices, half board units elsewhere; its origin is the middle of
// the frames' left side.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

class Board;

class BorderScript : public engine::Component {
  public:
    engine::Handle<engine::Object> topRightCorner;
    engine::Handle<engine::Object> topLeftCorner;
    engine::Handle<engine::Object> bottomRightCorner;
    engine::Handle<engine::Object> bottomLeftCorner;
    engine::Handle<engine::Object> topLine;
    engine::Handle<engine::Object> bottomLine;
    engine::Handle<engine::Object> rightLine;
    engine::Handle<engine::Object> leftLine;
    float lineWidth = 0;
    float cornerWidth = 0;
    float canvasWidth = 0;
    float canvasHeight = 0;
    float widthOffset = 0;
    bool isOuterBorder = false;

    // Lays the frame out for the board's piece count and writes its extent to the board. Runs when
    // the component starts; the board's cut asks for it first if it has not run yet.
    void Layout();
    bool LaidOut() const { return laidOut_; }

  protected:
    void start() override;

  private:
    void Place(engine::Object* element, float x, float y, float width, float height);
    bool laidOut_ = false;
};
