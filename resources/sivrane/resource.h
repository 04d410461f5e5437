// Resource ids of Sivrane.
#pragma once
