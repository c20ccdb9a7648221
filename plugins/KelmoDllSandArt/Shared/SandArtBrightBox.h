// The part of a mask image inside its dark border: a mask keeps the rows
// and columns between the first and last that hold a pixel not dark.
#ifndef SAND_ART_BRIGHT_BOX_H
#define SAND_ART_BRIGHT_BOX_H

struct SandArtBrightBox {
    int First = 0, Last = -1; // rows, in the image reader's order; First > Last: nothing bright
    int Left = 0, Right = -1; // columns
};

// Dark(Row, Col) tells a dark pixel of a Width x Height image.
template <class DarkFn> SandArtBrightBox SandArtFindBrightBox(int Width, int Height, DarkFn Dark)
{
    auto darkRow = [&](int Row) {
        for (int c = 0; c < Width; c++)
            if (!Dark(Row, c))
                return false;
        return true;
    };
    SandArtBrightBox box;
    while (box.First < Height && darkRow(box.First))
        box.First++;
    box.Last = Height - 1;
    while (box.Last >= box.First && darkRow(box.Last))
        box.Last--;
    if (box.First > box.Last)
        return box;
    auto darkCol = [&](int Col) {
        for (int r = box.First; r <= box.Last; r++)
            if (!Dark(r, Col))
                return false;
        return true;
    };
    box.Right = Width - 1;
    while (box.Left < Width && darkCol(box.Left))
        box.Left++;
    while (box.Right >= box.Left && darkCol(box.Right))
        box.Right--;
    return box;
}

#endif
