#include "dovrane/AlignedMem.h"

#include "dovrane/dovrane.h"

template class CAlignedMem<unsigned char>;
template class CAlignedMem<short int>;
template class CAlignedMem<int>;
template class CAlignedMem<unsigned long int>;
template class CAlignedMem<float>;
template class CAlignedMem<float*>;
