// Resource ids of Cadrimo.
#pragma once
