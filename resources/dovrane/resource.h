// Resource ids of Dovrane.
#pragma once
