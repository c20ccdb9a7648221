// The cells of the regular micro-structure tiling, shared by the composition
// and the slicer: per direction the volume's Bezier breaks and the cells'
// spans over them, and a Bezier piece as a one-piece multivariate.
#ifndef VORN_USER_MICRO_COMPOSE_CELLS_H
#define VORN_USER_MICRO_COMPOSE_CELLS_H

#include <vector>

#include "triv.h"
#include "user_micro_compose.h"

namespace micro_compose
{

struct Span {
    double Lo, Hi;
    int Piece;
};

bool CellFractions(const UserMicroTilingStepStruct &Steps, std::vector<double> &Out);
std::vector<double> PieceBreaks(const TrivTVStruct *TV, int Dir, double Lo, double Hi);
bool Spans(const std::vector<double> &Pieces, const std::vector<double> &Fractions, bool Global,
           std::vector<Span> &Out);
MvarMVStruct *PieceMV(const TrivTVStruct *TV, const std::vector<double> *Breaks, const int *Piece);

} // namespace micro_compose

#endif
