// Resource ids of Elsket.
#pragma once
